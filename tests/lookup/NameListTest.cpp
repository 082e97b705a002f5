// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameList.h"

#include "Elenco.h"
#include "FilledTable.h"
#include "NameRecord.h"
#include "NameSearch.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace {

using lookup::namesForFilter;

std::string str(QStringView text)
{
    return text.toString().toStdString();
}

// A sex filter and what its list must hold.
struct Listing
{
    const char16_t* filter;
    qsizetype count;
    const char16_t* first;
    const char16_t* last;
    bool hasMale;
    bool hasFemale;
};

void PrintTo(const Listing& listing, std::ostream* os)
{
    *os << str(listing.filter);
}

class NamesForFilter : public testing::TestWithParam<Listing>
{
};

TEST_P(NamesForFilter, ListsTheNamesOfTheSexInTableOrder)
{
    const Listing& c = GetParam();
    const QStringList names = namesForFilter(c.filter, filledTable());
    ASSERT_EQ(names.size(), c.count);
    EXPECT_EQ(names.first(), QStringView(c.first));
    EXPECT_EQ(names.last(), QStringView(c.last));
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // "Ione" is stored once for each sex.
    EXPECT_EQ(names.count(u"Ione"_s), int(c.hasMale) + int(c.hasFemale));
    EXPECT_EQ(names.contains(u"Nicolo'"_s), c.hasMale);
    EXPECT_EQ(names.contains(u"Mose'"_s), c.hasMale);
    EXPECT_EQ(names.contains(u"Salome'"_s), c.hasFemale);
}

// Every name that the list offers, typed as listed, finds a record of that name, and the first
// one stored under it.
TEST_P(NamesForFilter, EveryListedNameIsFoundBySearch)
{
    for (const QString& name : namesForFilter(GetParam().filter, filledTable())) {
        const std::optional<int> found = lookup::findRecord(filledTable(), name);
        ASSERT_TRUE(found.has_value()) << str(name);
        EXPECT_EQ(NameRecord(filledTable().at(*found)).name(), name);
        EXPECT_EQ(*found, indexOfName(name)) << str(name);
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, NamesForFilter,
                         testing::Values(Listing{u"M/F", 997, u"Abigail", u"Zoe", true, true},
                                         Listing{u"M", 476, u"Abramo", u"Zeno", true, false},
                                         Listing{u"F", 521, u"Abigail", u"Zoe", false, true}));

TEST(NamesForFilterAll, ListsTheNameOfEveryRecordAtItsIndex)
{
    const QStringList all = namesForFilter(u"M/F", filledTable());
    ASSERT_EQ(all.size(), Elenco::LastIndex + 1);
    for (int i = 0; i <= Elenco::LastIndex; ++i)
        EXPECT_EQ(all[i], NameRecord(filledTable().at(i)).name()) << i;
    // The two records of "Ione", the male one first.
    EXPECT_EQ(all.indexOf(u"Ione"_s), 514);
    EXPECT_EQ(all.lastIndexOf(u"Ione"_s), 515);
}

// Each sex's list is the names of the records whose text ends with that sex, in table order.
TEST(NamesForFilterSex, SplitsTheTableByTheEndOfEachRecord)
{
    QStringList male, female;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString& record = filledTable().at(i);
        const QString name = NameRecord(record).name().toString();
        if (record.endsWith(u"Maschile> "))
            male << name;
        else if (record.endsWith(u"Femminile> "))
            female << name;
        else
            ADD_FAILURE() << "record " << i << " ends with no sex";
    }
    EXPECT_EQ(namesForFilter(u"M", filledTable()), male);
    EXPECT_EQ(namesForFilter(u"F", filledTable()), female);
}

// Picked from the female list, "Ione" still finds the first record of the name, the male one.
TEST(NamesForFilterSex, IonePickedFromTheFemaleListFindsTheMaleRecord)
{
    const QStringList female = namesForFilter(u"F", filledTable());
    const qsizetype ione = female.indexOf(u"Ione"_s);
    ASSERT_GE(ione, 0);
    const std::optional<int> found = lookup::findRecord(filledTable(), female.at(ione));
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(NameRecord(filledTable().at(*found)).isMale());
}

class NamesForOtherFilter : public testing::TestWithParam<const char16_t*>
{
};

TEST_P(NamesForOtherFilter, ListsNothing)
{
    EXPECT_TRUE(namesForFilter(GetParam(), filledTable()).isEmpty()) << str(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, NamesForOtherFilter,
                         testing::Values(u"", u"m", u"f", u"m/f", u"M/F ", u" M", u"F ", u"MF",
                                         u"M/", u"/F", u"F/M", u"Maschile", u"Femminile"));

} // namespace
