// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameSearch.h"

#include "AsciiCase.h"
#include "Elenco.h"
#include "NameRecord.h"
#include "SearchView.h"
#include "WindowSizes.h"

namespace {

// Whether the record begins with the typed text apart from case. Each character is upper-cased
// as it is compared, so a record costs at most its own length whatever the length of the text,
// and a text longer than every record costs nothing beyond its length check.
bool beginsWith(const QString& record, const QString& typed)
{
    if (typed.isEmpty() || record.size() < typed.size())
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (upperAscii(record[i]) != upperAscii(typed[i]))
            return false;
    }
    return true;
}

bool sameApartFromCase(const QString& caption, const QString& typed)
{
    return caption.size() == typed.size() && beginsWith(caption, typed);
}

void clearSlots(SearchView& view)
{
    for (int slot = 0; slot < SearchView::kSlotCount; ++slot)
        view.setSlotCaption(slot, QString());
}

// Lays the record's fields out into the slots and keeps them if the name slot holds the typed
// text; otherwise empties the slots again. A typed text holding '>' can spell out leading fields
// but never matches the name slot, which holds no '>'.
bool layOut(const QString& record, const QString& typed, SearchView& view)
{
    int slot = 0;
    qsizetype fieldStart = 0;
    for (qsizetype i = 0; i < record.size() && slot < SearchView::kSlotCount; ++i) {
        if (record[i] == NameRecord::kSeparator) {
            view.setSlotCaption(slot++, record.sliced(fieldStart, i - fieldStart));
            fieldStart = i + 1;
        }
    }
    if (slot == SearchView::kSlotCount && sameApartFromCase(view.slotCaption(0), typed))
        return true;
    clearSlots(view);
    return false;
}

} // namespace

void FindName(const Elenco& elenco, SearchView& view)
{
    clearSlots(view);
    const QString typed = view.nameText();
    const qsizetype length = typed.size();

    // An empty text has no first character, so it matches no record.
    bool found = false;
    const QChar first = length > 0 ? upperAscii(typed.front()) : QChar();
    for (int scan = 0; scan <= Elenco::kLastIndex && length > 0 && !found; ++scan) {
        const QString& record = elenco.at(scan);
        // A record must hold the text and a separator after it; its length and then its first
        // character turn most records down before anything else is compared.
        if (record.size() <= length || upperAscii(record.front()) != first)
            continue;
        if (!beginsWith(record, typed) || record[length] != NameRecord::kSeparator)
            continue;
        found = layOut(record, typed, view);
    }

    view.setOuterWidth(FormWidth);
    if (found) {
        view.setOuterHeight(ExpandedHeight);
        view.markOverflow();
    } else {
        view.setOuterHeight(CollapsedHeight);
    }
}
