// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameRecord.h"

// Every piece handed out here is a view into the record's string, which must outlive it.
QStringView NameRecord::name() const
{
    const qsizetype end = text_.indexOf(Separator);
    return end < 0 ? text_ : text_.first(end);
}

QStringView NameRecord::listName() const
{
    // The cap keeps first() within a text shorter than the limit.
    const QStringView head = text_.first(qMin(text_.size(), qsizetype(table::ListNameLength)));
    const qsizetype end = head.indexOf(Separator);
    return end < 0 ? head : head.first(end);
}

NameRecord::Fields NameRecord::fields() const
{
    Fields result;
    int field = 0;
    qsizetype start = 0;
    // The field bound keeps writes inside the array; text after the last '>' is dropped, so
    // "a>b>c" gives "a", "b" and five empty views.
    for (qsizetype i = 0; i < text_.size() && field < FieldCount; ++i) {
        if (text_[i] == Separator) {
            result[field++] = text_.sliced(start, i - start);
            start = i + 1;
        }
    }
    return result;
}

bool NameRecord::isMale() const
{
    // Positions L-9 to L-2, counted from 1, are indexes L-10 to L-3.
    constexpr qsizetype Window = 8;
    const qsizetype length = text_.size();
    // Keeps the slice start from going negative; at length 10, "Maschile> " is read from index 0.
    if (length < Window + 2)
        return false;
    return text_.sliced(length - Window - 2, Window) == u"Maschile";
}
