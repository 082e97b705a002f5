// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameList.h"

#include "Elenco.h"
#include "FilledTable.h"
#include "NameListView.h"
#include "NameRecord.h"
#include "NameSearch.h"
#include "SearchView.h"

#include <gtest/gtest.h>

namespace {

class FakeNameListView : public NameListView
{
public:
    QString filter;
    QStringList items;
    int clears = 0;

    QString filterText() const override { return filter; }
    void clearNames() override
    {
        items.clear();
        ++clears;
    }
    void appendNames(const QStringList& names) override { items += names; }
};

TEST(NamesForFilter, ListsTheNamesOfEachSexInTableOrder)
{
    struct Case
    {
        const char16_t* filter;
        qsizetype count;
        const char16_t* first;
        const char16_t* last;
    };
    for (const Case& c :
         {Case{u"M/F", 997, u"Abigail", u"Zoe"}, Case{u"M", 476, u"Abramo", u"Zeno"},
          Case{u"F", 521, u"Abigail", u"Zoe"}}) {
        const QStringList names = NamesForFilter(QStringView(c.filter), filledTable());
        SCOPED_TRACE(QStringView(c.filter).toString().toStdString());
        ASSERT_EQ(names.size(), c.count);
        EXPECT_EQ(names.first(), QStringView(c.first));
        EXPECT_EQ(names.last(), QStringView(c.last));
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted);
        EXPECT_EQ(names.count(u"Ione"_qs), QStringView(c.filter) == u"M/F" ? 2 : 1);
        const QStringView filter(c.filter);
        EXPECT_EQ(names.contains(u"Nicolo'"_qs), filter != u"F");
        EXPECT_EQ(names.contains(u"Mose'"_qs), filter != u"F");
        EXPECT_EQ(names.contains(u"Salome'"_qs), filter != u"M");
    }
    const QStringList all = NamesForFilter(u"M/F", filledTable());
    EXPECT_EQ(all.indexOf(u"Ione"_qs), 514);
    EXPECT_EQ(all.lastIndexOf(u"Ione"_qs), 515);
    for (int i = 0; i <= Elenco::kLastIndex; ++i)
        EXPECT_EQ(all[i], NameRecord(filledTable().at(i)).name()) << i;
}

TEST(NamesForFilter, SplitsTheTableBySexOfTheRecordEnd)
{
    QStringList male = NamesForFilter(u"M", filledTable());
    const QStringList female = NamesForFilter(u"F", filledTable());
    for (int i = 0; i <= Elenco::kLastIndex; ++i) {
        const QString& record = filledTable().at(i);
        const QString name = NameRecord(record).name().toString();
        if (name == u"Ione")
            continue;
        EXPECT_EQ(male.contains(name), record.endsWith(u"Maschile> ")) << i;
        EXPECT_EQ(female.contains(name), record.endsWith(u"Femminile> ")) << i;
    }
}

TEST(NamesForFilter, AnyOtherFilterTextListsNothing)
{
    for (const char16_t* filter :
         {u"", u"m", u"f", u"m/f", u"M/F ", u" M", u"F ", u"MF", u"M/", u"Maschile"})
        EXPECT_TRUE(NamesForFilter(QStringView(filter), filledTable()).isEmpty())
            << QStringView(filter).toString().toStdString();
}

TEST(ListName, ReadsAtMostThirtyCharacters)
{
    const QString thirty(30, u'a');
    EXPECT_EQ(ListName(u"Ugo>Nome medievale>"), u"Ugo");
    EXPECT_EQ(ListName(thirty + u">x"_qs), thirty);
    EXPECT_EQ(ListName(thirty + u"bc>x"_qs), thirty);
    EXPECT_EQ(ListName(u"no separator"), u"no separator");
    EXPECT_EQ(ListName(u""), u"");
}

TEST(FillNameList, RebuildsTheListFromScratchOnEveryRun)
{
    FakeNameListView view;
    view.filter = u"M/F"_qs;
    FillNameList(filledTable(), view);
    FillNameList(filledTable(), view);
    EXPECT_EQ(view.clears, 2);
    EXPECT_EQ(view.items.size(), 997);

    view.filter = u"F"_qs;
    FillNameList(filledTable(), view);
    EXPECT_EQ(view.items, NamesForFilter(u"F", filledTable()));

    view.filter = u"M/F "_qs;
    FillNameList(filledTable(), view);
    EXPECT_TRUE(view.items.isEmpty());
}

class RecordingSearchView : public SearchView
{
public:
    QString typed;
    QString captions[kSlotCount];
    int lastHeight = 0;

    QString nameText() const override { return typed; }
    QString slotCaption(int slot) const override { return captions[slot]; }
    void setSlotCaption(int slot, const QString& caption) override { captions[slot] = caption; }
    void setOuterWidth(int) override {}
    void setOuterHeight(int twips) override { lastHeight = twips; }
    void markOverflow() override {}
};

TEST(FillNameList, EveryListedNameIsFoundBySearch)
{
    RecordingSearchView search;
    for (const QString& name : NamesForFilter(u"M/F", filledTable())) {
        search.typed = name;
        FindName(filledTable(), search);
        EXPECT_EQ(search.lastHeight, 2565) << name.toStdString();
        EXPECT_EQ(search.captions[0], name);
    }
    // Picked from the female list, "Ione" still shows the first record, the male one.
    search.typed = NamesForFilter(u"F", filledTable())
                       .at(NamesForFilter(u"F", filledTable()).indexOf(u"Ione"_qs));
    FindName(filledTable(), search);
    EXPECT_EQ(search.captions[6], u"Maschile");
}

} // namespace
