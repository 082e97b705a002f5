// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// What the window asks of the window system beyond its size and place. Neither answer is looked
// at: if the window system refuses, the window simply stays an ordinary one.

// Asks to keep the top-level window that holds `widget` above every window that is not itself
// kept above. Call it before the window first shows.
void keepAboveOthers(QWidget* widget);

// Asks the X11 window manager to show no taskbar button for the top-level window that holds
// `widget` (_NET_WM_STATE_SKIP_TASKBAR), a state Qt has no window flag for. Elsewhere, and when
// the program was built without xcb, it does nothing.
void hideTaskbarButton(QWidget* widget);
