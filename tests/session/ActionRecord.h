// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QStringList>

// What the window reported during one action, and what the driver noticed on the way.
struct ActionRecord
{
    QStringList searchedTexts; // NomeT's text at each "Trova"
    QStringList filterPicks;   // items picked from Combo1's list
    QStringList namePicks;     // items picked from Combo2's list
    bool nameFieldEdited = false;
    QList<int> hovered; // value labels the mouse moved over
    int restLabel = -1; // the value label a tooltip was asked for
    bool restAccepted = false;
    QString notes;        // what else happened, for the log
    QStringList failures; // what the user did that the window did not take
};
