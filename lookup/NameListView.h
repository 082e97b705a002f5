// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// What the name list needs of the window: the sex filter's text and the name field's list.
class NameListView
{
public:
    virtual ~NameListView() = default;

    virtual QString filterText() const = 0;
    virtual void clearNames() = 0;
    // Appends the names at the end of the list, in order.
    virtual void appendNames(const QStringList& names) = 0;
};
