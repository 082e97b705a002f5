// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RecordFormat.h"

#include <QString>
#include <array>

// The window's name table: a fixed array of slots of which the first RecordCount hold the
// built-in records in ascending order of the name. Nothing changes it after fill().
class Elenco
{
public:
    static constexpr int SlotCount = 1001;
    // Every reader visits indexes 0 to LastIndex; the slots beyond stay empty.
    static constexpr int LastIndex = 996;
    static_assert(LastIndex + 1 == table::RecordCount, "the table must hold every record");
    static_assert(table::RecordCount <= SlotCount, "every record needs a slot");

    // Copies the built-in records into slots 0 to LastIndex, in index order.
    void fill();

    const QString& at(int index) const { return slots_[index]; }

private:
    std::array<QString, SlotCount> slots_;
};
