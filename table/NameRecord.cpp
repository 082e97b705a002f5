// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameRecord.h"

QStringView NameRecord::name() const
{
    const qsizetype end = text_.indexOf(kSeparator);
    return end < 0 ? text_ : text_.first(end);
}

QList<QStringView> NameRecord::fields() const
{
    QList<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text_.size() && result.size() < kFieldCount; ++i) {
        if (text_[i] == kSeparator) {
            result.append(text_.sliced(start, i - start));
            start = i + 1;
        }
    }
    return result;
}

bool NameRecord::isMale() const
{
    // Positions L-9 to L-2, counted from 1, are indexes L-10 to L-3.
    constexpr qsizetype kWindow = 8;
    const qsizetype length = text_.size();
    if (length < kWindow + 2)
        return false;
    return text_.sliced(length - kWindow - 2, kWindow) == u"Maschile";
}
