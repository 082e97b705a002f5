// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// What the window asks of the window system beyond its size and place. Neither answer is looked
// at: if the window system refuses, the window simply stays an ordinary one.
//
// Each window system has a file of its own (WindowStatesX11.cpp, WindowStatesWindows.cpp, and
// WindowStatesOther.cpp for the rest); the build takes the one for the system it builds for.

// Asks to keep the top-level window that holds `widget` above every window that is not itself
// kept above. Call it before the window first shows.
void keepAboveOthers(QWidget* widget);

// Asks for no taskbar button for the top-level window that holds `widget`, a state Qt has no
// window flag for: on X11 the window manager's _NET_WM_STATE_SKIP_TASKBAR, on Windows the
// taskbar's own interface. Elsewhere it does nothing. Call it every time the window shows.
void hideTaskbarButton(QWidget* widget);
