// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameList.h"

#include "Elenco.h"
#include "NameListView.h"
#include "NameRecord.h"

QStringView ListName(QStringView record)
{
    constexpr qsizetype kLimit = 30;
    const QStringView head = record.first(qMin(record.size(), kLimit));
    const qsizetype end = head.indexOf(NameRecord::kSeparator);
    return end < 0 ? head : head.first(end);
}

QStringList NamesForFilter(QStringView filter, const Elenco& elenco)
{
    const bool all = filter == u"M/F";
    const bool male = filter == u"M";
    const bool female = filter == u"F";
    QStringList names;
    if (!all && !male && !female)
        return names;
    names.reserve(Elenco::kLastIndex + 1);
    for (int i = 0; i <= Elenco::kLastIndex; ++i) {
        const QString& record = elenco.at(i);
        if (all || NameRecord(record).isMale() == male) {
            // The records are constants of the program, so the names can share their text.
            const QStringView name = ListName(record);
            names.append(QString::fromRawData(name.data(), name.size()));
        }
    }
    return names;
}

void FillNameList(const Elenco& elenco, NameListView& view)
{
    view.clearNames();
    view.appendNames(NamesForFilter(view.filterText(), elenco));
}
