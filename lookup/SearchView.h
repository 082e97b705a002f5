// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the search needs of the window: the typed name, the seven value slots and the outer size.
class SearchView
{
public:
    static constexpr int kSlotCount = 7;

    virtual ~SearchView() = default;

    virtual QString nameText() const = 0;
    virtual QString slotCaption(int slot) const = 0;
    virtual void setSlotCaption(int slot, const QString& caption) = 0;
    virtual void setOuterWidth(int twips) = 0;
    virtual void setOuterHeight(int twips) = 0;

    // Runs the overflow marking; called as the last step of a search that found a record.
    virtual void markOverflow() = 0;
};
