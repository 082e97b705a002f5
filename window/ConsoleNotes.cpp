// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConsoleNotes.h"

#include <QLatin1String>
#include <cstring>

namespace consolenotes {

namespace {

bool inCategory(const char* category, const char* name)
{
    return category && std::strcmp(category, name) == 0;
}

// The D-Bus error of a call to the desktop portal that is not on the session bus at all.
bool noPortalOnTheBus(const QString& message)
{
    return message.contains(QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) &&
           message.contains(QLatin1String("org.freedesktop.portal.Desktop"));
}

} // namespace

bool meansNothingToTheUser(QtMsgType type, const char* category, const QString& message)
{
    if (type != QtWarningMsg && type != QtInfoMsg)
        return false;
    const QString text = message.trimmed();

    // Text in a script that needs shaping (Devanagari, say) typed or pasted into a field: Qt
    // notes every font it tries that cannot shape it, one line each, and goes on to the next.
    // The field shows the text in the font that can, or boxes where the machine has none, which
    // the window says better than a list of fonts; no name of the table is in such a script.
    if (text.startsWith(QLatin1String("OpenType support missing for")))
        return true;

    // Started without a runtime folder (su, a bare ssh -X): Qt, looking for a sandbox's marker
    // file at start-up, takes a folder in /tmp instead. The program keeps nothing there. A
    // runtime folder that is set but wrong (not the user's, open to others) still shows.
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ")))
        return true;

    // On a desktop without a portal, GNOME's platform theme cannot read the portal's look
    // settings and keeps its own; nor can Qt tell the portal the program's name, which only
    // portal dialogs use, and the window opens none. A portal that is there and refuses the
    // name still shows: that points to a missing menu entry or to a name told too late.
    if (type == QtWarningMsg && inCategory(category, "qt.qpa.theme.gnome") &&
        text.startsWith(QLatin1String("dbus reply error")) && noPortalOnTheBus(text))
        return true;
    if (type == QtWarningMsg && inCategory(category, "qt.qpa.services") &&
        text.startsWith(QLatin1String("Failed to register with host portal")) &&
        noPortalOnTheBus(text))
        return true;

    // Qt's AT-SPI bridge notes what a screen reader newer than itself asks of it and it does not
    // know: the window:destroy events that Orca 48 and later listen for, which Qt never sends,
    // and the direct address that AT-SPI 2.62 asks each program for, without which the screen
    // reader talks to it over the accessibility bus as before. Every other note of the bridge
    // still shows.
    if (type == QtWarningMsg && inCategory(category, "qt.accessibility.atspi") &&
        (text == QLatin1String(R"(Subscription string not handled: "Window:Destroy:")") ||
         text.startsWith(QLatin1String(
             R"(AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress")"))))
        return true;

    // A screen reader that walks the name list item by item as a change of the filter shortens it
    // asks for items that have just gone: Qt's interface for the list gives it none, which the
    // screen reader takes as the end of the list, and notes each on the console.
    if (type == QtWarningMsg && inCategory(category, "default") &&
        (text.startsWith(QLatin1String("QAccessibleTable::child: Invalid index at: ")) ||
         text.startsWith(QLatin1String("QAccessibleList::child: Invalid index at: "))))
        return true;

    // Qt's AT-SPI bridge hands each key to the screen reader first and waits 100 ms for its word:
    // when none comes (its key listener has stopped) or the accessibility bus has gone, the key
    // goes to the window as it would without a screen reader. The note tells the user nothing the
    // screen reader's silence has not; other errors still show.
    if (type == QtWarningMsg && inCategory(category, "default") &&
        text.startsWith(QLatin1String("QSpiApplication::keyEventError ")) &&
        (text.contains(QLatin1String("\"org.freedesktop.DBus.Error.NoReply\"")) ||
         text.contains(QLatin1String("\"org.freedesktop.DBus.Error.Disconnected\""))))
        return true;
    return false;
}

} // namespace consolenotes
