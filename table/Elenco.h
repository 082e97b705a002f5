// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>

// The window's name table: a fixed array of slots of which the first 997 hold the built-in
// records in ascending order of the name. Nothing changes it after fill().
class Elenco
{
public:
    static constexpr int kSlotCount = 1001;
    static constexpr int kLastIndex = 996;

    // Copies the built-in records into slots 0 to 996, in index order.
    void fill();

    const QString& at(int index) const { return slots_[index]; }

private:
    std::array<QString, kSlotCount> slots_;
};
