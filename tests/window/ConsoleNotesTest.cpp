// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's notes as Qt 6.4, 6.8 and 6.11 print them, each either kept from the console or shown.

#include "ConsoleNotes.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* what;
    QtMsgType type;
    const char* category;
    const char* message;
    bool kept; // kept from the console
};

const Case Cases[] = {
    // A font without shaping tables for a pasted script: a warning on Qt 6.4, an info later.
    {"shaping, 6.4", QtWarningMsg, "default",
     "OpenType support missing for \"Liberation Sans\", script 11", true},
    {"shaping, 6.8", QtInfoMsg, "qt.text.font.db",
     "OpenType support missing for \"Liberation Sans\", script 11", true},
    {"shaping as a debug note", QtDebugMsg, "qt.text.font.db",
     "OpenType support missing for \"Liberation Sans\", script 11", false},
    {"a critical note is never kept", QtCriticalMsg, "default",
     "OpenType support missing for \"Liberation Sans\", script 11", false},

    // The runtime folder: unset is nothing to the program; set but wrong is the desktop's fault.
    {"no runtime folder", QtWarningMsg, "default",
     "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-ada'", true},
    {"runtime folder open to others", QtWarningMsg, "default",
     "QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0755 instead of "
     "0700",
     false},
    {"runtime folder missing", QtWarningMsg, "default",
     "QStandardPaths: directory '/run/user/1000' does not exist", false},

    // No portal on the bus.
    {"theme, no portal", QtWarningMsg, "qt.qpa.theme.gnome",
     "dbus reply error: [ \"org.freedesktop.DBus.Error.ServiceUnknown\" ] \"The name "
     "org.freedesktop.portal.Desktop was not provided by any .service files\"",
     true},
    {"name, no portal", QtWarningMsg, "qt.qpa.services",
     "Failed to register with host portal "
     "QDBusError(\"org.freedesktop.DBus.Error.ServiceUnknown\", "
     "\"The name org.freedesktop.portal.Desktop was not provided by any .service files\")",
     true},
    // A portal that is there and answers otherwise.
    {"name told too late", QtWarningMsg, "qt.qpa.services",
     "Failed to register with host portal QDBusError(\"org.freedesktop.portal.Error.Failed\", "
     "\"Could not register app ID: Connection already associated with an application ID\")",
     false},
    {"no menu entry", QtWarningMsg, "qt.qpa.services",
     "Failed to register with host portal QDBusError(\"org.freedesktop.portal.Error.Failed\", "
     "\"Could not register app ID: App info not found for 'virabel'\")",
     false},
    {"portal without look settings", QtWarningMsg, "qt.qpa.theme.gnome",
     "dbus reply error: [ \"org.freedesktop.DBus.Error.UnknownMethod\" ] \"No such interface "
     "“org.freedesktop.portal.Settings” on object at path /org/freedesktop/portal/desktop\"",
     false},
    // The same words from another category, or about another service.
    {"another category", QtWarningMsg, "qt.dbus.integration",
     "dbus reply error: [ \"org.freedesktop.DBus.Error.ServiceUnknown\" ] \"The name "
     "org.freedesktop.portal.Desktop was not provided by any .service files\"",
     false},
    {"another service", QtWarningMsg, "qt.qpa.theme.gnome",
     "dbus reply error: [ \"org.freedesktop.DBus.Error.ServiceUnknown\" ] \"The name "
     "org.a11y.Bus was not provided by any .service files\"",
     false},
    {"no category", QtWarningMsg, nullptr,
     "Failed to register with host portal "
     "QDBusError(\"org.freedesktop.DBus.Error.ServiceUnknown\", "
     "\"The name org.freedesktop.portal.Desktop was not provided by any .service files\")",
     false},

    // What a newer screen reader asks of Qt's AT-SPI bridge that it does not know.
    {"window:destroy, Orca 48", QtWarningMsg, "qt.accessibility.atspi",
     "Subscription string not handled: \"Window:Destroy:\"", true},
    {"bus address, AT-SPI 2.62", QtWarningMsg, "qt.accessibility.atspi",
     "AtSpiAdaptor::applicationInterface does not implement \"GetApplicationBusAddress\" "
     "\"/org/a11y/atspi/accessible/root\"",
     true},
    {"another event the bridge does not know", QtWarningMsg, "qt.accessibility.atspi",
     "Subscription string not handled: \"Object:Announcement:\"", false},
    {"a text event for no text", QtWarningMsg, "qt.accessibility.atspi",
     "Received text event for invalid interface.", false},

    // A screen reader asking for an item of the name list that a new filter has just taken away:
    // Qt 6.4 and 6.8 name the list a table, Qt 6.11 a list.
    {"an item gone, 6.4", QtWarningMsg, "default",
     "QAccessibleTable::child: Invalid index at: 612 0", true},
    {"an item gone, 6.11", QtWarningMsg, "default",
     "QAccessibleList::child: Invalid index at: 612 0", true},
    {"another table note", QtWarningMsg, "default",
     "QAccessibleTable::cellAt: invalid index: 612 0", false},

    // The screen reader that does not answer for a key, or the accessibility bus gone: the key
    // goes on. Any other error of the bridge's shows.
    {"no word for a key", QtWarningMsg, "default",
     "QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\" \"Did not receive a "
     "reply. Possible causes include: the remote application did not send a reply, the message "
     "bus security policy blocked the reply, the reply timeout expired, or the network "
     "connection was broken.\"",
     true},
    {"the bus gone", QtWarningMsg, "default",
     "QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.Disconnected\" \"Not connected "
     "to D-Bus server\"",
     true},
    {"another key error", QtWarningMsg, "default",
     "QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.AccessDenied\" \"Rejected "
     "send message\"",
     false},

    // Notes of Qt's that point to something wrong.
    {"rounding policy too late", QtWarningMsg, "default",
     "setHighDpiScaleFactorRoundingPolicy must be called before creating the QGuiApplication "
     "instance",
     false},
    {"a plugin that cannot load", QtWarningMsg, "default",
     "qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\"", false},
};

TEST(ConsoleNotes, KeepsOnlyWhatTellsTheUserNothing)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            consolenotes::meansNothingToTheUser(c.type, c.category, QString::fromUtf8(c.message)),
            c.kept);
    }
}

} // namespace
