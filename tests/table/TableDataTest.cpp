// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Holds the built-in table to the facts it promises: order, counts, vocabularies, lengths, the
// records and name days that are fixed, and the form of every other value.

#include "Elenco.h"
#include "FilledTable.h"
#include "NameRecord.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

// The fields are views, not copies. They stay readable after the temporary record is gone because
// the text belongs to the table that filledTable() keeps for the whole program.
NameRecord::Fields fieldsAt(int index)
{
    return NameRecord(filledTable().at(index)).fields();
}

// Returns a string of its own, unlike fieldsAt(), so that names can be kept in lists and sets and
// altered.
QString nameAt(int index)
{
    return NameRecord(filledTable().at(index)).name().toString();
}

// Turns the text into UTF-8 for the failure messages.
std::string str(QStringView text)
{
    return text.toString().toStdString();
}

// How many records hold each value of one field.
std::map<QString, int> countsOf(NameRecord::Field field)
{
    std::map<QString, int> counts;
    // LastIndex is itself a filled slot, hence <= here and in the other loops. A value met for the
    // first time starts at 0, so comparing the whole map with an expected one finds unknown values
    // and missing ones as well as wrong counts.
    for (int i = 0; i <= Elenco::LastIndex; ++i)
        ++counts[fieldsAt(i)[field].toString()];
    return counts;
}

TEST(TableData, FillsExactlyTheFirst997SlotsInOrder)
{
    // A table of its own, since filledTable() is already filled and could not show the empty state
    // before fill().
    Elenco fresh;
    for (int i = 0; i < Elenco::SlotCount; ++i)
        EXPECT_TRUE(fresh.at(i).isEmpty()) << i;
    fresh.fill();
    for (int i = 0; i <= Elenco::LastIndex; ++i)
        EXPECT_FALSE(fresh.at(i).isEmpty()) << i;
    // The slots past LastIndex have to stay empty after filling too.
    for (int i = Elenco::LastIndex + 1; i < Elenco::SlotCount; ++i)
        EXPECT_TRUE(fresh.at(i).isEmpty()) << i;
    EXPECT_EQ(nameAt(0), u"Abigail");
    EXPECT_EQ(nameAt(Elenco::LastIndex), u"Zoe");
}

TEST(TableData, EveryRecordHasTheRecordFormat)
{
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString& text = filledTable().at(i);
        SCOPED_TRACE(i);
        // One '>' closes each of the seven fields, so none can stand inside a field.
        EXPECT_EQ(text.count(u'>'), 7);
        EXPECT_TRUE(text.endsWith(u"> "));
        EXPECT_FALSE(text.contains(u'"'));
        for (QChar c : text) {
            // Together with the next check this keeps every character a single UTF-16 unit from
            // U+0020 up. ASSERT ends the test at the first bad character, while the EXPECT checks
            // go on to the next record.
            ASSERT_FALSE(c.isSurrogate());
            ASSERT_GE(c.unicode(), 0x20) << "control character";
        }
        for (QStringView field : fieldsAt(i)) {
            EXPECT_FALSE(field.isEmpty());
            EXPECT_FALSE(field.startsWith(u' ') || field.endsWith(u' ')) << str(field);
        }
    }
}

TEST(TableData, NamesAreOrderedAndWellFormed)
{
    // One capital, then small letters without accents, and at most one apostrophe at the very end:
    // "Noe'" fits, "Noè" does not.
    static const QRegularExpression form(u"^[A-Z][a-z]+'?$"_s);
    QSet<QString> seen;
    QSet<QChar> initials;
    QStringList withApostrophe;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString name = nameAt(i);
        EXPECT_TRUE(form.match(name).hasMatch()) << str(name);
        EXPECT_GE(name.size(), 3);
        EXPECT_LE(name.size(), 12);
        if (name.endsWith(u'\''))
            withApostrophe << name;
        initials.insert(name[0]);
        if (i > 0) {
            const QString previous = nameAt(i - 1);
            // Record 515 is the second "Ione", the one place where a name may equal the name
            // before it.
            const bool ionePair = i == 515;
            EXPECT_TRUE(ionePair ? previous == name : previous < name) << str(name);
            // The order must hold twice: for the names as stored, and without apostrophes and
            // regardless of case. "Noe'" stands before "Noemi" in the first because the apostrophe
            // sorts before m, and in the second because "Noe" is the shorter.
            QString a = previous, b = name;
            a.remove(u'\'');
            b.remove(u'\'');
            EXPECT_TRUE(ionePair || a.compare(b, Qt::CaseInsensitive) < 0) << str(name);
        }
        EXPECT_TRUE(i == 515 || !seen.contains(name)) << str(name);
        seen.insert(name);
    }
    // The 26 letters less the three that begin no name.
    EXPECT_EQ(initials.size(), 23);
    for (QChar missing : {u'H', u'X', u'Y'})
        EXPECT_FALSE(initials.contains(missing));
    EXPECT_EQ(withApostrophe, (QStringList{u"Desiree'"_s, u"Giosue'"_s, u"Liu'"_s, u"Mose'"_s,
                                           u"Nicolo'"_s, u"Noe'"_s, u"Salome'"_s}));
}

TEST(TableData, ShortestAndLongestNames)
{
    QStringList shortest, longest;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString name = nameAt(i);
        // An apostrophe counts as a character, so "Noe'" and "Liu'" have length 4 and are not
        // among the shortest.
        if (name.size() == 3)
            shortest << name;
        if (name.size() == 12)
            longest << name;
    }
    // Both lists were gathered in table order, so the comparison checks the order along with the
    // names.
    EXPECT_EQ(shortest, QString(u"Ada Ebe Edi Eva Gea Ida Ivo Lea Lia Tea Ugo Zoe"_s).split(u' '));
    EXPECT_EQ(longest, (QStringList{u"Massimiliano"_s, u"Michelangelo"_s}));
}

TEST(TableData, NamesThatBeginOthersStandRightBeforeThem)
{
    // For every name that is the whole beginning of later names, those names follow it at once.
    QStringList prefixes;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString name = nameAt(i);
        // Counts the longer names found so far. The first must stand at i + 1, the second at i + 2
        // and so on, so a gap or a stranger in between fails the check below.
        int followers = 0;
        for (int j = 0; j <= Elenco::LastIndex; ++j) {
            // The comparison of names leaves out the other "Ione", which begins with the same text
            // but is not longer.
            if (j != i && nameAt(j) != name && nameAt(j).startsWith(name)) {
                ++followers;
                EXPECT_EQ(j, i + followers) << str(nameAt(j)) << " after " << str(name);
            }
        }
        if (followers > 0)
            prefixes << name;
    }
    EXPECT_EQ(prefixes.size(), 32);
    EXPECT_EQ(indexOfName(u"Adalberto"), indexOfName(u"Ada") + 1);
    // The loop cannot cover this pair: with its apostrophe, "Noe'" is not the beginning of
    // "Noemi".
    EXPECT_EQ(indexOfName(u"Noemi"), indexOfName(u"Noe'") + 1);
}

TEST(TableData, SexCountsAndTheIonePair)
{
    const std::map<QString, int> counts = countsOf(NameRecord::Sesso);
    // The two counts add up to 997, the whole table, so no third value can occur.
    EXPECT_EQ(counts, (std::map<QString, int>{{u"Maschile"_s, 476}, {u"Femminile"_s, 521}}));
    // "Ione" is the one name stored twice: once for each sex, the male record first, the two
    // alike in every other field.
    const int ione = indexOfName(u"Ione");
    // Stops here when the name is missing, as the index would be -1 and the lines below read the
    // table with it.
    ASSERT_GE(ione, 0);
    ASSERT_EQ(nameAt(ione + 1), u"Ione");
    EXPECT_EQ(fieldsAt(ione)[NameRecord::Sesso], u"Maschile");
    EXPECT_EQ(fieldsAt(ione + 1)[NameRecord::Sesso], u"Femminile");
    // Goes over the six fields before Sesso, which relies on Sesso being the last of the seven.
    for (int f = NameRecord::Nome; f < NameRecord::Sesso; ++f)
        EXPECT_EQ(fieldsAt(ione)[f], fieldsAt(ione + 1)[f]);
}

TEST(TableData, KindAndSpreadCounts)
{
    // The counts add up to 997, so every record has one of these eleven values, spelled exactly
    // so.
    EXPECT_EQ(countsOf(NameRecord::Provenienza), (std::map<QString, int>{
                                                     {u"Nome di santo"_s, 257},
                                                     {u"Nome di moda"_s, 182},
                                                     {u"Nome dell'antica Roma"_s, 146},
                                                     {u"Nome medievale"_s, 102},
                                                     {u"Nome biblico"_s, 90},
                                                     {u"Nome mitologico"_s, 79},
                                                     {u"Nome insolito"_s, 68},
                                                     {u"Nome storico"_s, 44},
                                                     {u"Nome geografico"_s, 20},
                                                     {u"Nome patriottico"_s, 5},
                                                     {u"Nome politico"_s, 4},
                                                 }));
    // These five counts add up to 997 as well.
    EXPECT_EQ(countsOf(NameRecord::Diffusione), (std::map<QString, int>{
                                                    {u"Raro"_s, 396},
                                                    {u"Poco diffuso"_s, 318},
                                                    {u"Diffuso"_s, 112},
                                                    {u"Abbastanza diffuso"_s, 91},
                                                    {u"Assai diffuso"_s, 80},
                                                }));
}

TEST(TableData, EtymologyTexts)
{
    int withEquals = 0;
    int without = 0;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QStringView text = fieldsAt(i)[NameRecord::Derivazione];
        // A comparison adds 1 when it holds. The fixed text has no '=', so no record is counted
        // twice: 879 and 27 make 906, and the other 91 records have an etymology written without
        // '='.
        withEquals += text.contains(u'=');
        without += text == u"Non c'è etimologia";
    }
    EXPECT_EQ(withEquals, 879);
    EXPECT_EQ(without, 27);
}

// The name days that do not have the form "DD Mese", by name ("Ione" stands for both its records).
const std::map<QString, QString> IrregularNameDays = {
    {u"Adalgisa"_s, u"20   Aprile"_s},
    {u"Adua"_s, u"01  Nov"_s},
    {u"Aleardo"_s, u"01  Novembre"_s},
    {u"Alessio"_s, u"17  Luglio"_s},
    {u"Araldo"_s, u"1   Nov"_s},
    {u"Asia"_s, u"27  Luglio"_s},
    {u"Cataldo"_s, u"10 Mag"_s},
    {u"Ceccardo"_s, u"16 Giu"_s},
    {u"Cesario"_s, u"27  Ago"_s},
    {u"Cleo"_s, u"9 Aprile"_s},
    {u"Dionigi"_s, u"9 Ottobre"_s},
    {u"Efrem"_s, u"9 Giu"_s},
    {u"Eloisa"_s, u"11   Febbraio"_s},
    {u"Eutizio"_s, u"23 Mag"_s},
    {u"Fedele"_s, u"13 Mar"_s},
    {u"Gaudioso"_s, u"7 Marzo"_s},
    {u"Gioacchino"_s, u"26   Luglio"_s},
    {u"Giocondo"_s, u"9 Gennaio"_s},
    {u"Ione"_s, u"6 Ago"_s},
    {u"Liborio"_s, u"29   Lug"_s},
    {u"Lorenzo"_s, u"Domenica delle Palme"_s},
    {u"Luisa"_s, u"15   Marzo"_s},
    {u"Maristella"_s, u"11 MAg"_s},
    {u"Mirco"_s, u"05   Ott"_s},
    {u"Miriana"_s, u"1 Nov"_s},
    {u"Nada"_s, u"17 Gen"_s},
    {u"Neomisia"_s, u"25 Set"_s},
    {u"Nevio"_s, u"1 Nov"_s},
    {u"Nunzio"_s, u"05   Mag"_s},
    {u"Palma"_s, u"Domenica delle Palme"_s},
    {u"Palmiro"_s, u"Domenica delle Palme"_s},
    {u"Preziosa"_s, u"1 Luglio"_s},
    {u"Prospero"_s, u"25   Giu"_s},
    {u"Rossella"_s, u"15 Giu"_s},
    {u"Rufo"_s, u"26   Ago"_s},
    {u"Scipione"_s, u"1 Novembre"_s},
    {u"Sileno"_s, u"1 Novembre"_s},
    {u"Siria"_s, u"09 12"_s},
    {u"Siriana"_s, u"09 12"_s},
    {u"Siro"_s, u"09 12"_s},
    {u"Teodolinda"_s, u"22 Gen"_s},
    {u"Terenzio"_s, u"27 Set"_s},
    {u"Vanda"_s, u"17 Apr"_s},
    {u"Verdiana"_s, u"1   Feb"_s},
    {u"Vezio"_s, u"2 Giugno"_s},
    {u"Vissia"_s, u"12 Apr"_s},
};

TEST(TableData, NameDays)
{
    // A map keeps only one entry for a key, so a name listed twice above would show up here as a
    // smaller size.
    ASSERT_EQ(IrregularNameDays.size(), 46u);
    const QStringList months = QString(u"Gennaio Febbraio Marzo Aprile Maggio Giugno Luglio Agosto "
                                       "Settembre Ottobre Novembre Dicembre"_s)
                                   .split(u' ');
    // Exactly two digits, one blank and one word. The word may still be no month; that is found
    // out below.
    static const QRegularExpression form(u"^(\\d\\d) (\\w+)$"_s);
    int irregular = 0;
    int regular = 0;
    int allSaints = 0;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString day = fieldsAt(i)[NameRecord::Onomastico].toString();
        // A listed name must have its irregular text to the character, runs of blanks included,
        // and skips the checks of the regular form.
        if (auto listed = IrregularNameDays.find(nameAt(i)); listed != IrregularNameDays.end()) {
            EXPECT_EQ(day, listed->second) << i;
            ++irregular;
            continue;
        }
        const QRegularExpressionMatch match = form.match(day);
        ASSERT_TRUE(match.hasMatch()) << i << " " << str(day);
        // An unknown month gives -1 and so 0 here, which the check below refuses; "Aprile", at
        // position 3, gives 4.
        const int month = int(months.indexOf(match.captured(2))) + 1;
        // A leap year, so that the test accepts every day that a calendar can hold.
        EXPECT_TRUE(month > 0 && QDate(2024, month, match.captured(1).toInt()).isValid())
            << i << " " << str(day);
        // 29 Febbraio is a valid day in 2024 and passes the check above, so it is ruled out
        // separately.
        EXPECT_FALSE(month == 2 && match.captured(1) == u"29") << i;
        ++regular;
        // Counts only this spelling. Entries such as "1 Nov" or "01  Novembre" are irregular and
        // have already left the loop.
        allSaints += day == u"01 Novembre";
    }
    // One more than the 46 names listed, because "Ione" stands for two records. With the 950
    // regular days this makes 997.
    EXPECT_EQ(irregular, 47);
    EXPECT_EQ(regular, 950);
    EXPECT_EQ(allSaints, 217);
}

TEST(TableData, FieldAndRecordLengths)
{
    struct Range
    {
        // The starting values lie beyond the real ones on either side, so the first record
        // replaces both: the minimum has to start above any length in the table, the longest of
        // which is 398.
        qsizetype min = 1000, max = 0;
    };
    Range fields[NameRecord::FieldCount];
    Range records;
    QHash<int, QList<int>> longestAt; // field -> indexes holding its longest value
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const NameRecord::Fields f = fieldsAt(i);
        for (int k = 0; k < NameRecord::FieldCount; ++k) {
            fields[k].min = qMin(fields[k].min, f[k].size());
            fields[k].max = qMax(fields[k].max, f[k].size());
        }
        records.min = qMin(records.min, filledTable().at(i).size());
        records.max = qMax(records.max, filledTable().at(i).size());
    }
    // Shortest and longest value of each field, in the order of the fields: names have 3 to 12
    // characters, and the last pair is "Maschile" with 8 and "Femminile" with 9.
    const std::pair<qsizetype, qsizetype> expected[] = {{3, 12},   {12, 21}, {4, 18}, {17, 160},
                                                        {13, 255}, {5, 20},  {8, 9}};
    for (int k = 0; k < NameRecord::FieldCount; ++k) {
        EXPECT_EQ(fields[k].min, expected[k].first) << "field " << k;
        EXPECT_EQ(fields[k].max, expected[k].second) << "field " << k;
    }
    // Record lengths include the seven '>' and the closing blank, eight characters more than the
    // fields together.
    EXPECT_EQ(records.min, 83);
    EXPECT_EQ(records.max, 398);

    // The extremes belong to the records that are known for them, and to no other.
    auto holders = [](auto measure, qsizetype value) {
        // Collects the names of all records whose measure equals the value, so comparing with a
        // list of one name also proves that no other record shares the extreme.
        QStringList names;
        for (int i = 0; i <= Elenco::LastIndex; ++i) {
            if (measure(i) == value)
                names << nameAt(i);
        }
        return names;
    };
    // Makes a measure for one field: the outer call fixes the field k, and holders() then calls
    // the result with each index.
    auto fieldLength = [](int k) { return [k](int i) { return fieldsAt(i)[k].size(); }; };
    auto recordLength = [](int i) { return filledTable().at(i).size(); };
    EXPECT_EQ(holders(fieldLength(NameRecord::Derivazione), 160), QStringList{u"Fedele"_s});
    EXPECT_EQ(holders(fieldLength(NameRecord::FamosoPer), 255), QStringList{u"Cataldo"_s});
    EXPECT_EQ(holders(recordLength, 398), QStringList{u"Cataldo"_s});
    EXPECT_EQ(holders(recordLength, 83), QStringList{u"Dalia"_s});

    const NameRecord::Fields gherardo = fieldsOf(u"Gherardo");
    // fieldsOf() gives empty fields for an unknown name, so this check tells a missing record from
    // one with wrong texts.
    EXPECT_EQ(gherardo[NameRecord::Nome], u"Gherardo");
    EXPECT_EQ(gherardo[NameRecord::Derivazione].size(), 144);
    EXPECT_EQ(gherardo[NameRecord::FamosoPer].size(), 175);
}

TEST(TableData, DaliaAndNatan)
{
    const NameRecord::Fields dalia = fieldsOf(u"Dalia");
    EXPECT_EQ(dalia[NameRecord::Nome], u"Dalia");
    EXPECT_EQ(dalia[NameRecord::Derivazione], u"Non c'è etimologia");
    EXPECT_EQ(dalia[NameRecord::FamosoPer], u"Nome di un fiore");

    const NameRecord::Fields natan = fieldsOf(u"Natan");
    EXPECT_EQ(natan[NameRecord::Nome], u"Natan");
    // These are two characters, a backslash and the letter r, and not a carriage return, which the
    // check for control characters would refuse.
    EXPECT_TRUE(natan[NameRecord::FamosoPer].endsWith(u"\\r"));
}

TEST(TableData, RecordsKeptWordForWord)
{
    // Compared as whole texts, so separators, quotation marks and irregular blanks, as in "1
    // Nov", are held fast too.
    const std::pair<QString, QString> records[] = {
        {u"Abigail"_s,
         u"Abigail>Nome biblico>Raro>Dall'ebraico ABHIGAYL = Dio è gioia>Nome divenuto famoso "
         "nella metà dell' 800 per l'opera di Viruz 'Nabucco'>01 Novembre>Femminile> "_s},
        {u"Araldo"_s,
         u"Araldo>Nome insolito>Raro>Deriva dal sassone hariwald = 'messo del Re'.>Non "
         "esistono Santi che abbiano portato questo nome>1   Nov>Maschile> "_s},
        {u"Palma"_s,
         u"Palma>Nome di santo>Poco diffuso>'Deriva dal nome Palmarius = colui che è andato "
         "in pellegrinaggio in Terra Santa'>Durante il Medioevo era solito dare tale nome "
         "alle bambine nate la Domenica delle Palme.>Domenica delle Palme>Femminile> "_s},
        {u"Siro"_s,
         u"Siro>Nome di santo>Raro>dal latino SYRUS o SYRIUS = proveniente dalla Siria, "
         "oppure dal greco SEIROS = ardente, splendente>questo nome veniva dato ai liberti e "
         "agli schiavi in epoca imperiale. San Siro è il patrono di Pavia.>09 12>Maschile> "_s},
        {u"Zoe"_s, u"Zoe>Nome di santo>Raro>'Dal greco ZOE = 'vita'>'La sua diffusione si deve al "
                   "romanzo di Zavevidoz 'La battaglia di Benevento'>05 Luglio>Femminile> "_s},
    };
    for (const auto& [name, text] : records) {
        const int index = indexOfName(name);
        ASSERT_GE(index, 0) << str(name);
        EXPECT_EQ(filledTable().at(index), text) << str(name);
    }

    // The two records of "Ione", in the order they are stored.
    const QString ione[] = {
        u"Ione>Nome mitologico>Poco diffuso>Dal greco 'Ionos', nome del mitico capostipite "
        "della stirpe degli Ioni della Grecia antica>Come nome proprio ha una matrice "
        "classico/letteraria diffusa dal romanzo Gli ultimi giorni di Pompei di Z. U. "
        "Rodide-Zivode (1834). Si ricorda Santa Ione, martire in Alvernia. Variante: "
        "Iona>6 Ago>Maschile> "_s,
        u"Ione>Nome mitologico>Poco diffuso>Dal greco 'Ionos', nome del mitico capostipite "
        "della stirpe degli Ioni della Grecia antica>Come nome proprio ha una matrice "
        "classico/letteraria diffusa dal romanzo Gli ultimi giorni di Pompei di Z. U. "
        "Rodide-Zivode (1834). Si ricorda Santa Ione, martire in Alvernia. Variante: "
        "Iona>6 Ago>Femminile> "_s,
    };
    // The search by name reaches only the first of the two; the second is read from the slot after
    // it. Their texts differ in the last field alone, so exchanged records would fail here.
    const int first = indexOfName(u"Ione");
    ASSERT_GE(first, 0);
    EXPECT_EQ(filledTable().at(first), ione[0]);
    EXPECT_EQ(filledTable().at(first + 1), ione[1]);
}

} // namespace
