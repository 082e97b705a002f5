// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QComboBox;

// What Linux screen readers, which read the window through Qt's AT-SPI bridge, need beside the
// window's interfaces. Elsewhere there is no such bridge, and these do nothing.

// Only Qt's bridge serves the window. GTK, which Qt's GTK platform theme starts inside the program
// on GNOME-like desktops, would start one of its own as well, which registers the program with
// the screen reader a second time, with nothing in it (and notes on the console when it finds no
// accessibility bus). Call before the application is made.
void leaveAtSpiToQt();

// A screen reader's requests held to what the window holds before the bridge answers them, and
// time at the end for the answers to the last keys.
void tendAtSpiBridge();

// On X11 a screen reader takes the keys of its own commands (Orca's on the keypad) with grabs of
// its own, which a list that holds the whole keyboard while it is open defeats: the key then
// reaches the list too, and keypad Enter, Orca's "where am I", picks the highlighted name. So
// `combo`'s list lets go of the keyboard as it opens. It still gets every key, through the window,
// which keeps the focus while the list is open.
void letScreenReaderTakeItsKeys(QComboBox* combo);
