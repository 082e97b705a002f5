// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameSearch.h"

#include "Elenco.h"
#include "FilledTable.h"
#include "NameRecord.h"
#include "SearchView.h"

#include <gtest/gtest.h>

namespace {

// The window as the search sees it, with a log of the size changes and the marking.
class FakeSearchView : public SearchView
{
public:
    QString typed;
    QString captions[kSlotCount];
    QStringList calls;

    QString nameText() const override { return typed; }
    QString slotCaption(int slot) const override { return captions[slot]; }
    void setSlotCaption(int slot, const QString& caption) override { captions[slot] = caption; }
    void setOuterWidth(int twips) override { calls << u"width %1"_qs.arg(twips); }
    void setOuterHeight(int twips) override { calls << u"height %1"_qs.arg(twips); }
    void markOverflow() override { calls << u"mark"_qs; }

    void search(const QString& text)
    {
        typed = text;
        calls.clear();
        FindName(filledTable(), *this);
    }

    QStringList shown() const { return QStringList(std::begin(captions), std::end(captions)); }
};

const QStringList kHit = {u"width 4485"_qs, u"height 2565"_qs, u"mark"_qs};
const QStringList kMiss = {u"width 4485"_qs, u"height 960"_qs};
const QStringList kEmpty(SearchView::kSlotCount);

QStringList fieldsOf(int index)
{
    QStringList fields;
    for (QStringView field : NameRecord(filledTable().at(index)).fields())
        fields << field.toString();
    return fields;
}

std::string str(const QString& text)
{
    return text.left(60).toStdString();
}

TEST(FindName, FindsEveryStoredNameInAnyCaseWithTheFirstRecordOfThatName)
{
    FakeSearchView view;
    for (int i = 0; i <= Elenco::kLastIndex; ++i) {
        const QString name = NameRecord(filledTable().at(i)).name().toString();
        const int first = i == 515 ? 514 : i;
        for (const QString& typed : {name, name.toLower(), name.toUpper()}) {
            view.search(typed);
            EXPECT_EQ(view.calls, kHit) << str(typed);
            EXPECT_EQ(view.shown(), fieldsOf(first)) << str(typed);
        }
    }
}

TEST(FindName, ShowsTheNameAsStoredAndTheFieldsUnchanged)
{
    FakeSearchView view;
    view.search(u"ada"_qs);
    EXPECT_EQ(view.captions[0], u"Ada");

    view.search(u"Ione"_qs);
    EXPECT_EQ(view.captions[6], u"Maschile");

    view.search(u"Abigail"_qs);
    EXPECT_EQ(view.captions[6], u"Femminile"); // without the blank that ends the record

    view.search(u"NATAN"_qs);
    EXPECT_TRUE(view.captions[4].endsWith(u"\\r"));

    const std::pair<const char16_t*, const char16_t*> nameDays[] = {
        {u"siro", u"09 12"}, {u"Araldo", u"1   Nov"}, {u"lorenzo", u"Domenica delle Palme"}};
    for (const auto& [name, day] : nameDays) {
        view.search(QString::fromUtf16(name));
        EXPECT_EQ(view.captions[5], QStringView(day));
    }

    view.search(u"cataldo"_qs);
    EXPECT_EQ(view.captions[4].size(), 255);
}

TEST(FindName, FindsNothingForTextsThatAreNotAStoredName)
{
    const QString ada = filledTable().at(3);
    const QStringList adaFields = fieldsOf(3);
    const QStringList misses = {
        u""_qs,
        u"A"_qs,
        u"Ad"_qs,
        u"Adal"_qs,
        u"Alessandr"_qs,
        u" Ada"_qs,
        u"Ada "_qs,
        u"Mosè"_qs,
        u"Noè"_qs,
        u"Mose"_qs,
        u"Nicolo"_qs,
        u"Adalbertone"_qs,
        u"Pippo"_qs,
        u"Ada>"_qs,
        adaFields.mid(0, 2).join(u'>'),                  // "Ada>Nome ..."
        adaFields.mid(0, 3).join(u'>').toUpper(),        // three leading fields, upper case
        adaFields.mid(0, 3).join(u'>').toLower() + u'>', // and with the closing '>'
        ada,                                             // the whole record
        ada.trimmed(),
        QChar(0xD800) + u"Ada"_qs, // a lone surrogate
        QString(32767, u'a'),
        u"ada"_qs + QString(32764, u'x'),
    };
    FakeSearchView view;
    for (const QString& typed : misses) {
        view.search(u"Gherardo"_qs); // a hit first, so that a miss has something to clear
        view.search(typed);
        EXPECT_EQ(view.calls, kMiss) << str(typed);
        EXPECT_EQ(view.shown(), kEmpty) << str(typed);
    }
}

TEST(FindName, FindsNamesWrittenWithAnApostrophe)
{
    FakeSearchView view;
    for (const QString& typed : {u"Mose'"_qs, u"mose'"_qs, u"MOSE'"_qs, u"Nicolo'"_qs,
                                 u"nicolo'"_qs, u"NICOLO'"_qs, u"noe'"_qs}) {
        view.search(typed);
        EXPECT_EQ(view.calls, kHit) << str(typed);
        EXPECT_EQ(view.captions[0].toUpper(), typed.toUpper());
    }
}

TEST(FindName, ASearchReplacesWhatTheLastOneShowed)
{
    FakeSearchView view;
    view.search(u"Cataldo"_qs); // the longest record
    view.search(u"Ugo"_qs);
    EXPECT_EQ(view.shown(), fieldsOf(936));
    view.search(u"zoe"_qs);
    EXPECT_EQ(view.shown(), fieldsOf(996));
    view.search(u"abigail"_qs);
    EXPECT_EQ(view.shown(), fieldsOf(0));
    view.search(u"Ugolino"_qs);
    EXPECT_EQ(view.shown(), kEmpty);
    EXPECT_EQ(view.calls, kMiss);
}

} // namespace
