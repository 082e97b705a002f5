// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameSearch.h"

#include "Elenco.h"
#include "FilledTable.h"
#include "NameRecord.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using lookup::findRecord;

// Checks findRecord against the filled table: a text finds a record when it equals the stored name
// apart from the case of the letters, and otherwise gives an empty optional. The expected index
// comes from indexOfName, so the hits test the search against a separate lookup rather than
// against fixed numbers. Plain tests cover the whole table, its two ends, the name stored twice
// and an unfilled table. The parameterized suites run lists of hits, of field values read through
// NameRecord, and of misses, some of them built from Ada's own record.
std::string str(QStringView text)
{
    // Cuts what a failure message prints. Two of the misses are 32767 characters long, and
    // left(60) gives a shorter text back whole.
    return text.left(60).toString().toStdString();
}

// The same letters with the case of every other letter of a to z turned round: "aDa", "iOnE".
QString alternatingCase(QStringView name)
{
    // Works on a copy, since the view's characters can't be changed through it.
    QString text = name.toString();
    // The step of 2 changes indexes 0, 2, 4 and so on: "Ada" becomes "adA" and "Ione" becomes
    // "ioNe". An apostrophe at such an index stays as it is.
    for (qsizetype i = 0; i < text.size(); i += 2)
        text[i] = text[i].isUpper() ? text[i].toLower() : text[i].toUpper();
    return text;
}

TEST(FindRecord, FindsEveryStoredNameInAnyCaseAtTheFirstRecordOfThatName)
{
    // LastIndex is itself a valid index, hence <=.
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString name = NameRecord(filledTable().at(i)).name().toString();
        // This can be smaller than i: for the second "Ione", at 515, it is 514, and that is the
        // index the search must give.
        const int first = indexOfName(name);
        for (const QString& typed : {name, name.toLower(), name.toUpper(), alternatingCase(name)}) {
            // The expected index is wrapped in an optional, so an empty result fails the
            // comparison without being dereferenced.
            EXPECT_EQ(findRecord(filledTable(), typed), std::optional<int>(first))
                << str(typed) << " (record " << i << ")";
        }
    }
}

// "Ione" is stored twice, the male record first: the search gives that one, however it is typed.
TEST(FindRecord, AStoredTwiceNameGivesTheRecordStoredFirst)
{
    const int ione = indexOfName(u"Ione");
    // Stops here if the name is absent, before a negative index is used to read the table.
    ASSERT_GE(ione, 0);
    // Proves that the next record has the same name, so the checks below really tell two equal
    // names apart by their sex.
    ASSERT_EQ(NameRecord(filledTable().at(ione + 1)).name(), u"Ione");
    EXPECT_TRUE(NameRecord(filledTable().at(ione)).isMale());
    EXPECT_FALSE(NameRecord(filledTable().at(ione + 1)).isMale());
    for (const char16_t* typed : {u"Ione", u"ione", u"IONE", u"iOnE"})
        EXPECT_EQ(findRecord(filledTable(), typed), std::optional<int>(ione));
}

TEST(FindRecord, FindsTheFirstAndTheLastRecord)
{
    // The two ends of the table, where a loop bound that is off by one would lose a record.
    EXPECT_EQ(findRecord(filledTable(), u"abigail"), std::optional<int>(0));
    EXPECT_EQ(findRecord(filledTable(), u"ZOE"), std::optional<int>(Elenco::LastIndex));
}

TEST(FindRecord, AnUnfilledTableFindsNothing)
{
    // Nothing fills this table. The empty text and the lone separator are tried as well, so that a
    // record without a name can't count as a match for them.
    const Elenco unfilled;
    for (const char16_t* typed : {u"", u"Ada", u"a", u">"})
        EXPECT_EQ(findRecord(unfilled, typed), std::nullopt) << str(typed);
}

// A text typed into the name field, and the stored name it must find.
struct Hit
{
    const char16_t* typed;
    const char16_t* name;
};

// GoogleTest finds this overload by the argument's type, so it must stay in the namespace of Hit.
// It makes failures show the typed text instead of the struct's raw bytes.
void PrintTo(const Hit& hit, std::ostream* os)
{
    *os << str(hit.typed);
}

class FindRecordHit : public testing::TestWithParam<Hit>
{
};

TEST_P(FindRecordHit, FindsTheNameApartFromCase)
{
    const int index = indexOfName(GetParam().name);
    // A misspelt name in the list below fails here with its own text, not later as a search that
    // missed a negative index.
    ASSERT_GE(index, 0) << str(GetParam().name);
    EXPECT_EQ(findRecord(filledTable(), GetParam().typed), std::optional<int>(index));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FindRecordHit,
    testing::Values(Hit{u"ada", u"Ada"}, Hit{u"aDA", u"Ada"}, Hit{u"Mose'", u"Mose'"},
                    Hit{u"mose'", u"Mose'"}, Hit{u"MOSE'", u"Mose'"}, Hit{u"Nicolo'", u"Nicolo'"},
                    Hit{u"nicolo'", u"Nicolo'"}, Hit{u"NICOLO'", u"Nicolo'"}, Hit{u"noe'", u"Noe'"},
                    Hit{u"Noemi", u"Noemi"}, Hit{u"adalberto", u"Adalberto"},
                    Hit{u"mAsSiMiLiAnO", u"Massimiliano"}, Hit{u"michelangelo", u"Michelangelo"},
                    Hit{u"UGO", u"Ugo"}, Hit{u"cataldo", u"Cataldo"}));

// What the record found holds, field by field, as stored: the name as written in the table
// whatever the case typed, the sex without the blank that ends the record, the name days that
// are not a date, a backslash sequence kept as two characters.
struct ShownValue
{
    const char16_t* typed;
    // Used directly as the index into the record's fields().
    NameRecord::Field field;
    const char16_t* value;
};

void PrintTo(const ShownValue& value, std::ostream* os)
{
    *os << str(value.typed) << " field " << int(value.field);
}

class FindRecordValue : public testing::TestWithParam<ShownValue>
{
};

TEST_P(FindRecordValue, TheRecordFoundHoldsTheStoredValue)
{
    const std::optional<int> found = findRecord(filledTable(), GetParam().typed);
    // Must come before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(found.has_value()) << str(GetParam().typed);
    // This comparison is case-sensitive, unlike the search: typing "NICOLO'" must still show
    // "Nicolo'".
    EXPECT_EQ(NameRecord(filledTable().at(*found)).fields()[GetParam().field],
              QStringView(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Values, FindRecordValue,
    testing::Values(ShownValue{u"ada", NameRecord::Nome, u"Ada"},
                    ShownValue{u"NICOLO'", NameRecord::Nome, u"Nicolo'"},
                    ShownValue{u"Ione", NameRecord::Sesso, u"Maschile"},
                    ShownValue{u"Abigail", NameRecord::Sesso, u"Femminile"},
                    ShownValue{u"siro", NameRecord::Onomastico, u"09 12"},
                    ShownValue{u"Araldo", NameRecord::Onomastico, u"1   Nov"},
                    ShownValue{u"lorenzo", NameRecord::Onomastico, u"Domenica delle Palme"},
                    ShownValue{u"dalia", NameRecord::FamosoPer, u"Nome di un fiore"}));

TEST(FindRecord, TheRecordFoundKeepsItsLongAndOddValuesWhole)
{
    const std::optional<int> natan = findRecord(filledTable(), u"NATAN");
    ASSERT_TRUE(natan.has_value());
    // The literal is a backslash followed by the letter r, not a carriage return.
    EXPECT_TRUE(
        NameRecord(filledTable().at(*natan)).fields()[NameRecord::FamosoPer].endsWith(u"\\r"));

    const std::optional<int> cataldo = findRecord(filledTable(), u"cataldo");
    ASSERT_TRUE(cataldo.has_value());
    // The full length shows that a long value isn't cut when the record is split into fields.
    EXPECT_EQ(NameRecord(filledTable().at(*cataldo)).fields()[NameRecord::FamosoPer].size(), 255);
}

// A text that is no stored name, and why.
struct Miss
{
    // A QString carries its length, so it can hold the NUL placed after "Ada", where a plain
    // character pointer would end the text. It also owns the texts built at run time.
    QString typed;
    const char* why;
};

void PrintTo(const Miss& miss, std::ostream* os)
{
    *os << miss.why << ": " << str(miss.typed);
}

class FindRecordMiss : public testing::TestWithParam<Miss>
{
};

TEST_P(FindRecordMiss, FindsNothing)
{
    // Compares with nullopt, so a wrong hit shows the index it found.
    EXPECT_EQ(findRecord(filledTable(), GetParam().typed), std::nullopt)
        << GetParam().why << ": " << str(GetParam().typed);
}

QString adaRecord()
{
    return filledTable().at(indexOfName(u"Ada"));
}

// The first `count` fields of Ada's record joined by '>'.
QString adaFields(int count)
{
    // The count must not exceed the number of fields. No '>' follows the last one, so a count of 2
    // gives the first two values with a single separator between them.
    const NameRecord::Fields fields = fieldsOf(u"Ada");
    QStringList parts;
    for (int k = 0; k < count; ++k)
        parts << fields[k].toString();
    return parts.join(u'>');
}

std::vector<Miss> misses()
{
    // Near misses, each ruling out a looser match. Parts of names fail a prefix search, and other
    // fields' values or joined fields fail a search through the whole record text. The dotless i
    // and the long s would match if both sides were upper-cased by full Unicode rules: "Roſa"
    // would become "ROSA". The blanks show that the typed text isn't trimmed. In the last entry 3
    // + 32764 characters make 32767, the same length as the entry before it, but starting with a
    // stored name.
    return {
        {u""_s, "empty"},
        {u"A"_s, "the start of a name"},
        {u"Ad"_s, "the start of a name"},
        {u"Adal"_s, "the start of two names"},
        {u"Alessandr"_s, "a name short of its last letter"},
        {u"Adalbertone"_s, "a name with more after it"},
        {u" Ada"_s, "a blank before"},
        {u"Ada "_s, "a blank after"},
        {u"Pippo"_s, "not in the table"},
        {u"Ugolino"_s, "not in the table"},
        {u"Mosè"_s, "an accented letter in place of the apostrophe"},
        {u"Noè"_s, "an accented letter in place of the apostrophe"},
        {u"Mose"_s, "the apostrophe left out"},
        {u"Nicolo"_s, "the apostrophe left out"},
        {u"S\u0131ro"_s, "a dotless i, which upper-cases to I outside a to z"},
        {u"\u0131one"_s, "a dotless i first"},
        {u"Ro\u017Fa"_s, "a long s, which upper-cases to S outside a to z"},
        {u"\u017Firo"_s, "a long s first"},
        {u"\uFF21da"_s, "a full-width A"},
        {u"Ada>"_s, "the name and its separator"},
        {u">"_s, "a separator alone"},
        {u"Maschile"_s, "the value of another field"},
        {u"Nome biblico"_s, "the value of another field"},
        {adaFields(2), "two fields joined"},
        {adaFields(3).toUpper(), "three fields joined, upper case"},
        {adaFields(3).toLower() + u'>', "three fields joined with the closing separator"},
        {adaRecord(), "the whole record"},
        {adaRecord().trimmed(), "the whole record without its final blank"},
        {u"Ada"_s + QChar(u'\0'), "a NUL after the name"},
        {QChar(0xD800) + u"Ada"_s, "a lone surrogate before the name"},
        {u"Ada"_s + QChar(0xDC00), "a lone surrogate after the name"},
        {QString(32767, u'a'), "as long as the field allows"},
        {u"ada"_s + QString(32764, u'x'), "a name and then as long as the field allows"},
    };
}

// ValuesIn copies the elements, so the temporary vector needn't outlive this call.
INSTANTIATE_TEST_SUITE_P(Texts, FindRecordMiss, testing::ValuesIn(misses()));

} // namespace
