// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayChoice.h"

#include <gtest/gtest.h>

TEST(DisplayChoice, KeepsTheWindowOnTopInAWaylandSessionThroughXWayland)
{
    struct Case
    {
        const char* qpaPlatform;
        const char* display;
        const char* waylandDisplay;
        const char* platform;
        bool fails;
    };
    const Case cases[] = {
        {"", ":0", "", "", false},                 // X11: Qt's own choice
        {"", ":0", "wayland-0", "xcb", false},     // Wayland with XWayland
        {"", "", "wayland-0", "", false},          // Wayland alone: no way round it
        {"wayland", ":0", "wayland-0", "", false}, // the user's choice stands
        {"offscreen", "", "", "", false},
        {"", "", "", "", true}, // no display at all
    };
    for (const Case& c : cases) {
        const DisplayChoice choice =
            DisplayChoice::fromEnvironment(c.qpaPlatform, c.display, c.waylandDisplay);
        EXPECT_EQ(choice.platform, QByteArray(c.platform)) << c.display << "|" << c.waylandDisplay;
        EXPECT_EQ(choice.problem.isEmpty(), !c.fails);
    }
}
