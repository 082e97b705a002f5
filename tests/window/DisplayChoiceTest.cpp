// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayChoice.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

namespace {

// A machine with the given platform plugins, X displays and Wayland sockets.
DisplayChoice::Probe fakeMachine(const QByteArrayList& plugins, const QByteArrayList& xDisplays,
                                 const QByteArrayList& waylandSockets)
{
    // Each callback captures its list by value, so the probe stays usable after the argument lists
    // are gone, such as the temporaries built in the test's call.
    DisplayChoice::Probe probe;
    probe.hasPlatformPlugin = [plugins](const QByteArray& name) { return plugins.contains(name); };
    probe.xServerAnswers = [xDisplays](const QByteArray& d) { return xDisplays.contains(d); };
    // The match is on the whole string, so a bare "wayland-0" finds nothing: the code under test
    // has to put the folder and the name together before it asks.
    probe.waylandCompositorAnswers = [waylandSockets](const QByteArray& path) {
        return waylandSockets.contains(path);
    };
    return probe;
}

const QByteArrayList AllPlugins = {"xcb", "wayland", "wayland-egl", "offscreen"};

} // namespace

// Every row meets the same machine, where only the display :0 and the socket /run/1/wayland-0
// answer. A row therefore gets a dead display or compositor by naming another one, such as :7,
// wayland-9 or the folder /run/2.
TEST(DisplayChoice, TakesX11FirstThenWaylandAndSaysWhatIsMissing)
{
    struct Case
    {
        const char* what;
        // Filled by position, so an unset variable still needs its "". In the fourth row
        // WAYLAND_DISPLAY is a full path and needs no folder; with "wayland" asked for,
        // WAYLAND_DISPLAY empty and the folder /run/2, the path expected is /run/2/wayland-0.
        DisplayChoice::Environment environment; // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
                                                // WAYLAND_SOCKET, XDG_RUNTIME_DIR
        QByteArrayList plugins;
        // Options stay attached ("xcb:nograb"), but a list is cut down to the entry that works:
        // "wayland;xcb" with /run/2 has no compositor, which leaves "xcb".
        const char* platform; // chosen, or "" when none can start
        // True in just the rows that end on Wayland, whether by fallback or by the user's choice.
        bool notice;          // the note that the window is not kept above
        const char* problem;  // a part of the one line that says why it cannot start, or ""
    };
    // The row with WAYLAND_SOCKET "5" expects Wayland though it gives neither a display name nor a
    // folder, so an open connection has to count without a path to probe.
    const Case cases[] = {
        {"X11", {"", ":0", "", "", "/run/1"}, AllPlugins, "xcb", false, ""},
        {"Wayland with XWayland",
         {"", ":0", "wayland-0", "", "/run/1"},
         AllPlugins,
         "xcb",
         false,
         ""},
        {"Wayland alone", {"", "", "wayland-0", "", "/run/1"}, AllPlugins, "wayland", true, ""},
        {"Wayland socket by path",
         {"", "", "/run/1/wayland-0", "", ""},
         AllPlugins,
         "wayland",
         true,
         ""},
        {"a connection handed over", {"", "", "", "5", ""}, AllPlugins, "wayland", true, ""},
        {"XWayland gone", {"", ":7", "wayland-0", "", "/run/1"}, AllPlugins, "wayland", true, ""},
        {"the user's choice",
         {"wayland", ":0", "wayland-0", "", "/run/1"},
         AllPlugins,
         "wayland",
         true,
         ""},
        {"the user's choice with options",
         {"xcb:nograb", ":0", "", "", ""},
         AllPlugins,
         "xcb:nograb",
         false,
         ""},
        {"the first of the user's list that works",
         {"wayland;xcb", ":0", "", "", "/run/2"},
         AllPlugins,
         "xcb",
         false,
         ""},
        {"offscreen", {"offscreen", "", "", "", ""}, AllPlugins, "offscreen", false, ""},
        {"no display at all",
         {"", "", "", "", "/run/1"},
         AllPlugins,
         "",
         false,
         "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"no X server there",
         {"", ":7", "", "", "/run/1"},
         AllPlugins,
         "",
         false,
         "no X server answers on the display :7"},
        {"no compositor there",
         {"", "", "wayland-9", "", "/run/1"},
         AllPlugins,
         "",
         false,
         "no Wayland compositor answers at /run/1/wayland-9"},
        {"the user's Wayland without a compositor",
         {"wayland", ":0", "", "", "/run/2"},
         AllPlugins,
         "",
         false,
         "no Wayland compositor answers at /run/2/wayland-0"},
        {"no runtime folder",
         {"", "", "wayland-0", "", ""},
         AllPlugins,
         "",
         false,
         "XDG_RUNTIME_DIR is not set"},
        {"no Wayland plugin",
         {"", "", "wayland-0", "", "/run/1"},
         {"xcb"},
         "",
         false,
         "Wayland platform plugin is not installed (package qt6-wayland), and no X display"},
        {"the user's platform missing",
         {"nosuch", ":0", "", "", ""},
         AllPlugins,
         "",
         false,
         "Qt has no platform plugin \"nosuch\""},
        {"xcb without DISPLAY",
         {"xcb", "", "wayland-0", "", "/run/1"},
         AllPlugins,
         "",
         false,
         "no X display is set"},
    };
    for (const Case& c : cases) {
        // The EXPECT checks let the loop go on after a failure, and the trace tells which row
        // failed.
        SCOPED_TRACE(c.what);
        const DisplayChoice choice = DisplayChoice::choose(
            c.environment, fakeMachine(c.plugins, {":0"}, {"/run/1/wayland-0"}));
        EXPECT_EQ(choice.platform, QByteArray(c.platform));
        // Only the presence of the notice is compared, so its wording can change freely.
        EXPECT_EQ(choice.notice.isEmpty(), !c.notice) << qPrintable(choice.notice);
        // An empty text needs its own branch, because contains("") holds for any string and would
        // let an unexpected problem pass.
        if (*c.problem) {
            EXPECT_TRUE(choice.problem.startsWith(QLatin1String("virabel: ")));
            EXPECT_TRUE(choice.problem.contains(QLatin1String(c.problem)))
                << qPrintable(choice.problem);
            // A line break at the end fails too, so the text must come without one.
            EXPECT_FALSE(choice.problem.contains(QLatin1Char('\n')));
        } else {
            EXPECT_TRUE(choice.problem.isEmpty()) << qPrintable(choice.problem);
        }
    }
}
