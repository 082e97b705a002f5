// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QComboBox;

// What the window tells assistive technology of its changes, beside what its controls tell
// themselves: Qt's own events, less those that would make a screen reader say a thing twice, say
// what the user did not do, or ask after what has gone.

// Puts the program's filter before the platform's bridge, once for the program's life.
void filterAccessibleEvents();

// Enter in `combo`'s open list picks the highlighted item once the key has come as a key, which a
// screen reader hears first and may keep for itself (Orca's "where am I" is keypad Enter): Qt's
// list acts on Enter before that, when the key is first offered for shortcuts.
void letScreenReaderHearEnter(QComboBox* combo);

// From the closing of `combo`'s list to the end of that event, changes of its field's text are not
// told: a screen reader reads the field, picked name and all, as the focus comes back to it.
void holdBackPickedText(QComboBox* combo);
