// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayChoice.h"

DisplayChoice DisplayChoice::fromEnvironment(const QByteArray& qpaPlatform,
                                             const QByteArray& display,
                                             const QByteArray& waylandDisplay)
{
    DisplayChoice choice;
    if (!qpaPlatform.isEmpty())
        return choice; // the user's choice stands, whatever it is
    if (display.isEmpty() && waylandDisplay.isEmpty()) {
        choice.problem = QStringLiteral("virabel: no display to open the window on (neither "
                                        "DISPLAY nor WAYLAND_DISPLAY is set)");
        return choice;
    }
    if (!waylandDisplay.isEmpty() && !display.isEmpty())
        choice.platform = "xcb";
    return choice;
}
