// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The window manager's state of a top-level window under X11 (_NET_WM_STATE), for the states Qt
// has no window flag for, such as _NET_WM_STATE_SKIP_TASKBAR. On other platforms, and when the
// program was built without xcb, every call does nothing.
class X11WindowState
{
public:
    // Adds the state named by `atomName` (for example "_NET_WM_STATE_SKIP_TASKBAR") to the
    // window that holds `widget`. While the window manager does not manage the window yet (before
    // it is first shown, or while it is hidden) the state is merged into the window's
    // _NET_WM_STATE property, which the window manager reads when the window maps; once it is
    // managed, the window manager is asked for it by a client message, as the EWMH prescribe.
    static void add(QWidget* widget, const char* atomName);
};
