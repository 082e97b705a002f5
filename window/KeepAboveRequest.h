// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Asks the window system to keep a top-level window above every window that is not itself kept
// above, without moving or resizing it. The answer is not looked at: if the window system
// refuses, the window simply stays an ordinary one.
class KeepAboveRequest
{
public:
    static void send(QWidget* window);
};
