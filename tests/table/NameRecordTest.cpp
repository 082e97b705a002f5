// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameRecord.h"

#include "Elenco.h"
#include "FilledTable.h"

#include <gtest/gtest.h>

namespace {

TEST(NameRecord, ApostropheBelongsToTheName)
{
    const NameRecord noe(filledTable().at(716));
    EXPECT_EQ(noe.name(), u"Noe'");
    EXPECT_EQ(noe.name().size(), 4);
}

TEST(NameRecord, SplitsIntoSevenFieldsWithoutTheClosingBlank)
{
    const QList<QStringView> fields = NameRecord(filledTable().at(0)).fields();
    ASSERT_EQ(fields.size(), NameRecord::kFieldCount);
    EXPECT_EQ(fields[NameRecord::Nome], u"Abigail");
    EXPECT_EQ(fields[NameRecord::Provenienza], u"Nome biblico");
    EXPECT_EQ(fields[NameRecord::Onomastico], u"01 Novembre");
    EXPECT_EQ(fields[NameRecord::Sesso], u"Femminile");
}

TEST(NameRecord, SexTestAgreesWithTheRecordEndOverTheWholeTable)
{
    int male = 0;
    for (int i = 0; i <= Elenco::kLastIndex; ++i) {
        const QString& text = filledTable().at(i);
        const bool endsMale = text.endsWith(u"Maschile> ");
        ASSERT_TRUE(endsMale || text.endsWith(u"Femminile> ")) << i;
        EXPECT_EQ(NameRecord(text).isMale(), endsMale) << i;
        male += endsMale;
    }
    EXPECT_EQ(male, 476);
}

TEST(NameRecord, ReadsMalformedTextsWithoutFailing)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* name;
        qsizetype fieldCount;
        bool male;
    };
    const Case cases[] = {
        {u"", u"", 0, false},
        {u"Ugo", u"Ugo", 0, false},
        {u"Ugo>Maschile", u"Ugo", 1, false},             // no closing '>' and blank
        {u"Ugo>Maschile>", u"Ugo", 2, false},            // the blank is missing
        {u"X>Maschile> ", u"X", 2, true},                // the test looks at the end only
        {u"A>b>c>d>e>f>Maschile>g>h> ", u"A", 7, false}, // fields past the seventh are ignored
    };
    for (const Case& c : cases) {
        const NameRecord record{QStringView(c.text)};
        EXPECT_EQ(record.name(), QStringView(c.name))
            << QStringView(c.text).toString().toStdString();
        EXPECT_EQ(record.fields().size(), c.fieldCount);
        EXPECT_EQ(record.isMale(), c.male);
    }
}

} // namespace
