// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Chooses the window system connection before the application starts, from the environment.
//
// A client of a Wayland compositor cannot keep its window above the others, so in a Wayland
// session the program goes through XWayland when that is there, unless the user has chosen a
// Qt platform. Without any display, there is nothing to open the window on.
struct DisplayChoice
{
    QByteArray platform; // to set as QT_QPA_PLATFORM, or empty to leave Qt's choice alone
    QString problem;     // a one-line reason why the program cannot start, or empty

    static DisplayChoice fromEnvironment(const QByteArray& qpaPlatform, const QByteArray& display,
                                         const QByteArray& waylandDisplay);
};
