// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameRecord.h"

#include "Elenco.h"
#include "FilledTable.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

std::string str(QStringView text)
{
    return text.left(60).toString().toStdString();
}

QStringList toList(const NameRecord::Fields& fields)
{
    QStringList list;
    for (QStringView field : fields)
        list << field.toString();
    return list;
}

TEST(NameRecord, ApostropheBelongsToTheName)
{
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString& text = filledTable().at(i);
        if (text.startsWith(u"Noe'>")) {
            EXPECT_EQ(NameRecord(text).name(), u"Noe'");
            EXPECT_EQ(NameRecord(text).listName(), u"Noe'");
            return;
        }
    }
    FAIL() << "no record of Noe'";
}

TEST(NameRecord, SplitsIntoSevenFieldsWithoutTheClosingBlank)
{
    const int abigail = indexOfName(u"Abigail");
    ASSERT_GE(abigail, 0);
    const NameRecord::Fields fields = NameRecord(filledTable().at(abigail)).fields();
    EXPECT_EQ(fields[NameRecord::Nome], u"Abigail");
    EXPECT_EQ(fields[NameRecord::Provenienza], u"Nome biblico");
    EXPECT_EQ(fields[NameRecord::Diffusione], u"Raro");
    EXPECT_EQ(fields[NameRecord::Onomastico], u"01 Novembre");
    EXPECT_EQ(fields[NameRecord::Sesso], u"Femminile");
}

// Every record of the table is its seven fields, each closed by '>', and one blank: the reading
// loses and adds nothing.
TEST(NameRecord, FieldsMakeUpEveryStoredRecordExactly)
{
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString& text = filledTable().at(i);
        const NameRecord record(text);
        EXPECT_EQ(toList(record.fields()).join(u'>') + u"> "_s, text) << i;
        EXPECT_EQ(record.fields()[NameRecord::Nome], record.name()) << i;
    }
}

// No stored name is longer than a listed name may be, so every name is listed whole.
TEST(NameRecord, EveryStoredNameIsListedWhole)
{
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const NameRecord record(filledTable().at(i));
        EXPECT_EQ(record.listName(), record.name()) << i;
    }
}

TEST(NameRecord, SexTestAgreesWithTheRecordEndOverTheWholeTable)
{
    int male = 0;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString& text = filledTable().at(i);
        const bool endsMale = text.endsWith(u"Maschile> ");
        ASSERT_TRUE(endsMale || text.endsWith(u"Femminile> ")) << i;
        EXPECT_EQ(NameRecord(text).isMale(), endsMale) << i;
        male += endsMale;
    }
    EXPECT_EQ(male, 476);
}

// A text read as a record, whatever its form, and what the reading gives.
struct Reading
{
    QString text;
    QString name;
    QStringList fields; // the fields that are not empty come first; the rest are empty
    bool male;
};

void PrintTo(const Reading& reading, std::ostream* os)
{
    *os << '"' << str(reading.text) << '"';
}

class NameRecordReading : public testing::TestWithParam<Reading>
{
};

TEST_P(NameRecordReading, ReadsAnyTextWithoutFailing)
{
    const Reading& c = GetParam();
    const NameRecord record(c.text);
    EXPECT_EQ(record.name(), c.name);
    QStringList expected = c.fields;
    while (expected.size() < NameRecord::FieldCount)
        expected << QString();
    EXPECT_EQ(toList(record.fields()), expected);
    EXPECT_EQ(record.isMale(), c.male);
}

std::vector<Reading> readings()
{
    return {
        {u""_s, u""_s, {}, false},
        {u"Ugo"_s, u"Ugo"_s, {}, false}, // no separator, so no field
        {u">"_s, u""_s, {u""_s}, false},
        {u"Ugo>Maschile"_s, u"Ugo"_s, {u"Ugo"_s}, false}, // no closing '>' and blank
        {u"Ugo>Maschile>"_s, u"Ugo"_s, {u"Ugo"_s, u"Maschile"_s}, false}, // no blank
        {u"Ugo>>Raro>"_s, u"Ugo"_s, {u"Ugo"_s, u""_s, u"Raro"_s}, false},
        {u"X>Maschile> "_s, u"X"_s, {u"X"_s, u"Maschile"_s}, true}, // the test reads the end
        {u"Maschile> "_s, u"Maschile"_s, {u"Maschile"_s}, true},
        {u"aschile> "_s, u"aschile"_s, {u"aschile"_s}, false}, // too short to hold it
        {u"X>Maschile>  "_s, u"X"_s, {u"X"_s, u"Maschile"_s}, false},
        {u"Ione>Femminile>Maschile> "_s,
         u"Ione"_s,
         {u"Ione"_s, u"Femminile"_s, u"Maschile"_s},
         true},
        {u"A>b>c>d>e>f>Maschile>g>h> "_s, // fields past the seventh are not fields
         u"A"_s,
         {u"A"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"Maschile"_s},
         false},
    };
}

INSTANTIATE_TEST_SUITE_P(Texts, NameRecordReading, testing::ValuesIn(readings()));

// A record's start and the name it is listed under.
struct Listed
{
    QString text;
    QString listName;
};

void PrintTo(const Listed& listed, std::ostream* os)
{
    *os << '"' << str(listed.text) << '"';
}

class NameRecordListName : public testing::TestWithParam<Listed>
{
};

TEST_P(NameRecordListName, ReadsAtMostThirtyCharacters)
{
    EXPECT_EQ(NameRecord(GetParam().text).listName(), GetParam().listName);
}

std::vector<Listed> listNames()
{
    const QString thirty(30, u'a');
    return {
        {u"Ugo>Nome medievale>"_s, u"Ugo"_s},
        {thirty.left(29) + u">x"_s, thirty.left(29)},
        {thirty + u">x"_s, thirty},
        {thirty + u"bc>x"_s, thirty},
        {thirty + u"bc"_s, thirty},
        {u">Nome medievale>"_s, u""_s},
        {u"no separator"_s, u"no separator"_s},
        {u""_s, u""_s},
    };
}

INSTANTIATE_TEST_SUITE_P(Texts, NameRecordListName, testing::ValuesIn(listNames()));

} // namespace
