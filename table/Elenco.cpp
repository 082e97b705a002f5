// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Elenco.h"

#include "RecordTexts.h"

void Elenco::fill()
{
    // The texts are constants of the program, so the slots can share them instead of copying.
    for (int i = 0; i <= LastIndex; ++i) {
        const std::u16string_view text = table::RecordTexts[i];
        slots_[i] = QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                         static_cast<qsizetype>(text.size()));
    }
}
