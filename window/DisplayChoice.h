// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Chooses the window system connection before the application starts, from the environment, and
// makes sure that it can be opened: Qt ends the program with an abort when its platform cannot
// start, so a missing display or platform plugin is found out here and told in one line.
//
// A client of a Wayland compositor cannot keep its window above the others, so in a Wayland
// session the program goes through XWayland when that is there. Without XWayland it runs as a
// Wayland client, and says that the window is not kept above. A Qt platform the user has chosen
// (QT_QPA_PLATFORM, a name or a list of names to try in turn, each with its options) stands.
struct DisplayChoice
{
    QByteArray platform; // to set as QT_QPA_PLATFORM: Qt's xcb or wayland, or the entry of the
                         // user's list that can start; empty when none can
    QString notice;      // a one-line note for standard error before starting, or empty
    QString problem;     // a one-line reason why the program cannot start, or empty

    // What the program finds out about the machine.
    struct Environment
    {
        QByteArray qpaPlatform;    // QT_QPA_PLATFORM
        QByteArray display;        // DISPLAY
        QByteArray waylandDisplay; // WAYLAND_DISPLAY
        QByteArray waylandSocket;  // WAYLAND_SOCKET, a connection handed over already
        QByteArray runtimeDir;     // XDG_RUNTIME_DIR, where a Wayland socket named alone lies
    };
    struct Probe
    {
        // Whether Qt has a platform plugin of this name (xcb, wayland, offscreen...).
        std::function<bool(const QByteArray& name)> hasPlatformPlugin;
        // Whether an X server answers on the display and takes the connection.
        std::function<bool(const QByteArray& display)> xServerAnswers;
        // Whether a Wayland compositor answers at the socket path.
        std::function<bool(const QByteArray& socketPath)> waylandCompositorAnswers;
    };

    static DisplayChoice choose(const Environment& environment, const Probe& probe);

    // The environment of this process, and the probes that try the machine's own displays.
    static Environment environment();
    static Probe machine();
};
