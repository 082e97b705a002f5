// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <Qt>

class QComboBox;
class SessionWindow;

// One user action of a session, drawn whole before it runs so that the log can name it first.

enum class ActionKind
{
    StartUp, // no action: the window as it first shows
    Type,
    TypeName,
    Paste,
    Backspace,
    EditKey,
    Tab,
    ClickNameField,
    ClickFilterField,
    ClickTrova,
    ClickAnywhere,
    PickByMouse,
    PickByKeys,
    OpenAndClose,
    Wheel,
    MouseOver,
    Rest,
    ContextMenu,
};

struct SessionAction
{
    // How PickByKeys opens the list: the drop-down button, F4, Alt+Down, or not at all (the
    // arrow keys on the closed combo box).
    enum Opener
    {
        DropDownButton,
        F4,
        AltDown,
        ArrowKeysClosed,
        OpenerCount
    };

    ActionKind kind = ActionKind::Type;
    QString text;                     // what is typed or pasted
    bool clickNameFieldFirst = false; // a click into Combo2 before typing or pasting
    bool selectAllFirst = false;      // Ctrl+A before typing or pasting
    int count = 1;                    // Backspaces, wheel steps, or Down presses in a menu
    Qt::Key key = Qt::Key_unknown;    // the key of EditKey and Tab
    Qt::KeyboardModifiers modifiers;
    QComboBox* combo = nullptr; // the combo box whose list or field the action works on
    int row = -1;               // the item a pick by mouse clicks
    int opener = DropDownButton;
    QList<Qt::Key> moves; // keys pressed in the list, or on the closed combo box
    bool cancel = false;  // Escape rather than Return, or than the drop-down button
    bool doubleClick = false;
    QList<QPoint> points; // where the mouse goes, in the window's coordinates
};

// The action as the log names it, with the controls under its points.
QString describe(const SessionAction& action, const SessionWindow& window);

// Whether the action's keys go to the control that had the focus before it.
bool keysGoToFocus(const SessionAction& action);
