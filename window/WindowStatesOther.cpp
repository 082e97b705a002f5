// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window asks of a window system the program has no code of its own for: Qt's flag keeps
// it above the others, and there is no way to ask for no taskbar button.

#include "WindowStates.h"

#include <QWidget>

void keepAboveOthers(QWidget* widget)
{
    widget->window()->setWindowFlag(Qt::WindowStaysOnTopHint);
}

void hideTaskbarButton(QWidget*) {}
