// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Elenco.h"
#include "NameRecord.h"

#include <QStringView>

// The name table as the window holds it after start-up, made once for the whole test program.
inline const Elenco& filledTable()
{
    static const Elenco elenco = [] {
        Elenco e;
        e.fill();
        return e;
    }();
    return elenco;
}

// The index of the first record stored under exactly this name, or -1 when there is none.
inline int indexOfName(QStringView name)
{
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        if (NameRecord(filledTable().at(i)).name() == name)
            return i;
    }
    return -1;
}

// The fields of the first record stored under exactly this name; all empty when there is none.
inline NameRecord::Fields fieldsOf(QStringView name)
{
    const int index = indexOfName(name);
    return index < 0 ? NameRecord::Fields{} : NameRecord(filledTable().at(index)).fields();
}
