// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Elenco.h"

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
