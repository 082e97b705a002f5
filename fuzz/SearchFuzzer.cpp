// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary UTF-16 texts (lone surrogates and '>' included) to the search and to the
// record reading, and checks what every text must give: a hit exactly when the text equals a
// stored name apart from case, all slots empty otherwise, and never a '>' in a slot.

#include "AsciiCase.h"
#include "Elenco.h"
#include "NameList.h"
#include "NameRecord.h"
#include "NameSearch.h"
#include "SearchView.h"
#include "WindowSizes.h"

#include <QHash>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class FuzzSearchView : public SearchView
{
public:
    QString typed;
    QString captions[kSlotCount];
    int height = 0;
    int marks = 0;

    QString nameText() const override { return typed; }
    QString slotCaption(int slot) const override { return captions[slot]; }
    void setSlotCaption(int slot, const QString& caption) override { captions[slot] = caption; }
    void setOuterWidth(int) override {}
    void setOuterHeight(int twips) override { height = twips; }
    void markOverflow() override { ++marks; }
};

struct Reference
{
    Elenco elenco;
    QHash<QString, int> firstIndexOfUpperName;

    Reference()
    {
        elenco.fill();
        for (int i = Elenco::kLastIndex; i >= 0; --i) {
            QString name = NameRecord(elenco.at(i)).name().toString();
            for (QChar& c : name)
                c = upperAscii(c);
            firstIndexOfUpperName[name] = i;
        }
    }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Reference reference;
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, (size / 2) * 2);

    // The search.
    FuzzSearchView view;
    view.typed = text;
    FindName(reference.elenco, view);
    QString upper = text;
    for (QChar& c : upper)
        c = upperAscii(c);
    const auto expected = reference.firstIndexOfUpperName.constFind(upper);
    const bool hit = expected != reference.firstIndexOfUpperName.constEnd();
    check(view.height == (hit ? ExpandedHeight : CollapsedHeight));
    check(view.marks == (hit ? 1 : 0));
    const QList<QStringView> fields =
        hit ? NameRecord(reference.elenco.at(*expected)).fields() : QList<QStringView>();
    for (int slot = 0; slot < SearchView::kSlotCount; ++slot) {
        check(!view.captions[slot].contains(u'>'));
        check(hit ? view.captions[slot] == fields[slot] : view.captions[slot].isEmpty());
    }

    // The record reading, on the text taken as a record.
    const NameRecord record(text);
    check(!record.name().contains(u'>'));
    const QList<QStringView> parts = record.fields();
    check(parts.size() <= NameRecord::kFieldCount);
    for (QStringView part : parts)
        check(!part.contains(u'>'));
    if (text.endsWith(u"Maschile> "))
        check(record.isMale());
    if (text.endsWith(u"Femminile> ") || text.size() < 10)
        check(!record.isMale());
    const QStringView listed = ListName(text);
    check(listed.size() <= 30 && !listed.contains(u'>'));
    return 0;
}
