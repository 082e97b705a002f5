// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeepAboveRequest.h"

#include "X11WindowState.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <cstdint>

// The one call of user32 that the program makes, declared here by its documented signature
// rather than through the system headers.
extern "C" __declspec(dllimport) int __stdcall SetWindowPos(void* window, void* insertAfter, int x,
                                                            int y, int width, int height,
                                                            unsigned int flags);
#pragma comment(lib, "user32")
#endif

void KeepAboveRequest::send(QWidget* window)
{
#ifdef Q_OS_WIN
    void* const topmost = reinterpret_cast<void*>(std::intptr_t(-1));
    constexpr unsigned int keepSize = 0x0001;
    constexpr unsigned int keepPlace = 0x0002;
    SetWindowPos(reinterpret_cast<void*>(window->winId()), topmost, 0, 0, 0, 0,
                 keepSize | keepPlace);
#else
    X11WindowState::add(window, "_NET_WM_STATE_ABOVE");
#endif
}
