// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameList.h"

#include "Elenco.h"
#include "NameRecord.h"

namespace lookup {

QStringList namesForFilter(QStringView filter, const Elenco& elenco)
{
    const bool all = filter == u"M/F";
    const bool male = filter == u"M";
    const bool female = filter == u"F";
    QStringList names;
    if (!all && !male && !female)
        return names;
    names.reserve(Elenco::LastIndex + 1);
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const NameRecord record(elenco.at(i));
        if (all || record.isMale() == male) {
            // The records are constants of the program, so the names can share their text.
            const QStringView name = record.listName();
            names.append(QString::fromRawData(name.data(), name.size()));
        }
    }
    return names;
}

} // namespace lookup
