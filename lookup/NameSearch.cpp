// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameSearch.h"

#include "AsciiCase.h"
#include "Elenco.h"
#include "NameRecord.h"

namespace lookup {

std::optional<int> findRecord(const Elenco& elenco, QStringView typed)
{
    if (typed.isEmpty())
        return std::nullopt;
    const QChar first = upperAscii(typed.front());
    for (int index = 0; index <= Elenco::LastIndex; ++index) {
        const QString& record = elenco.at(index);
        // The record must hold the text and a separator after it; its length, its first
        // character and then the separator where the name would end turn down all but the
        // records whose name may be the text before the name is looked for. Each further
        // character is upper-cased as it is compared, so a record costs at most its own length
        // whatever the length of the text.
        if (record.size() <= typed.size() || upperAscii(record.front()) != first ||
            record[typed.size()] != NameRecord::Separator)
            continue;
        const QStringView name = NameRecord(record).name();
        if (name.size() != typed.size())
            continue;
        qsizetype same = 1;
        while (same < name.size() && upperAscii(name[same]) == upperAscii(typed[same]))
            ++same;
        if (same == name.size())
            return index;
    }
    return std::nullopt;
}

} // namespace lookup
