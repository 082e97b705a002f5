// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window asks of an X11 window manager, through the EWMH states on its X window. The
// program may still run on another of Qt's platforms (Wayland), where Qt's own flag serves.

#include "WindowStates.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* x11Connection()
{
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// ICCCM: a window the window manager manages (normal or iconic) carries WM_STATE; a withdrawn
// one has none, or the state 0.
bool isManaged(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    if (wmState == XCB_ATOM_NONE)
        return false;
    const auto cookie = xcb_get_property(c, 0, window, wmState, wmState, 0, 2);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return false;
    uint32_t state = 0;
    std::memcpy(&state, xcb_get_property_value(reply.get()), sizeof state);
    return state != 0;
}

bool propertyHolds(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t value)
{
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == value)
            return true;
    }
    return false;
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    const Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Adds the state named by `atomName` to the window's _NET_WM_STATE. While the window manager does
// not manage the window yet (before it is first shown, or while it is hidden) the state is merged
// into the property, which the window manager reads when the window maps; once it is managed, the
// window manager is asked by a client message, as the EWMH prescribe.
void addX11State(QWidget* widget, const char* atomName)
{
    xcb_connection_t* c = x11Connection();
    if (!c || !widget)
        return;
    const auto window = static_cast<xcb_window_t>(widget->window()->winId());
    const xcb_atom_t netWmState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t state = atom(c, atomName);
    if (window == XCB_WINDOW_NONE || netWmState == XCB_ATOM_NONE || state == XCB_ATOM_NONE)
        return;

    if (!isManaged(c, window)) {
        if (!propertyHolds(c, window, netWmState, state)) {
            xcb_change_property(c, XCB_PROP_MODE_APPEND, window, netWmState, XCB_ATOM_ATOM, 32, 1,
                                &state);
        }
    } else {
        const xcb_window_t root = rootOf(c, window);
        if (root == XCB_WINDOW_NONE)
            return;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = netWmState;
        event.data.data32[0] = 1; // _NET_WM_STATE_ADD
        event.data.data32[1] = state;
        event.data.data32[2] = 0;
        event.data.data32[3] = 1; // the request comes from an ordinary application
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(c);
}

} // namespace

void keepAboveOthers(QWidget* widget)
{
    // On X11 the window asks for _NET_WM_STATE_ABOVE itself rather than through Qt's flag, which
    // adds KDE's old _NET_WM_STATE_STAYS_ON_TOP: xfwm4 (Xfce) logs a warning about that state
    // at every start. Elsewhere the flag serves.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        addX11State(widget, "_NET_WM_STATE_ABOVE");
        return;
    }
    widget->window()->setWindowFlag(Qt::WindowStaysOnTopHint);
}

void hideTaskbarButton(QWidget* widget)
{
    addX11State(widget, "_NET_WM_STATE_SKIP_TASKBAR");
}
