// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SessionAction.h"

#include "Form1.h"
#include "LogText.h"
#include "SessionWindow.h"

#include <QComboBox>
#include <QStringList>

// Turns a drawn action into a line for the log, and tells whether its keys reach the control that
// already had the focus. Both functions switch on the action's kind and read only the fields that
// matter for it. describe() also asks the live window what lies under a point and what a list row
// says, so it should be called before the action runs and changes either.
QString describe(const SessionAction& action, const SessionWindow& window)
{
    const auto comboName = [&](const QComboBox* combo) {
        return combo == window.Combo2 ? QStringLiteral("Combo2") : QStringLiteral("Combo1");
    };
    const auto at = [&](qsizetype i = 0) {
        // value() yields (0, 0) for a missing index, where first() would need a point to be there.
        // A point with no child under it is named as the window.
        const QPoint point = action.points.value(i);
        return QStringLiteral("(%1, %2) on %3")
            .arg(point.x())
            .arg(point.y())
            .arg(window.nameOf(window.form.childAt(point)));
    };
    const QString first =
        action.clickNameFieldFirst ? QStringLiteral("click into Combo2, ") : QString();
    const QString all = action.selectAllFirst ? QStringLiteral("Ctrl+A, ") : QString();
    switch (action.kind) {
    case ActionKind::StartUp:
        return QStringLiteral("start-up");
    case ActionKind::Type:
        return QStringLiteral("type %1").arg(readable(action.text));
    case ActionKind::TypeName:
        return first + all + QStringLiteral("type the name %1").arg(readable(action.text));
    case ActionKind::Paste:
        return first + all + QStringLiteral("paste %1").arg(readable(action.text));
    case ActionKind::Backspace:
        return QStringLiteral("Backspace x%1").arg(action.count);
    case ActionKind::EditKey:
    case ActionKind::Tab:
        return QStringLiteral("key %1").arg(keyName(action.key, action.modifiers));
    case ActionKind::ClickNameField:
    case ActionKind::ClickFilterField:
    case ActionKind::ClickTrova:
    case ActionKind::ClickAnywhere:
        return QStringLiteral("%1 at %2").arg(action.doubleClick ? "double-click" : "click", at());
    // The combo box must be set for the picks and for OpenAndClose, since its items are read here
    // and comboName() calls anything but Combo2 "Combo1".
    case ActionKind::PickByMouse:
        return QStringLiteral("pick %1 (row %2) from %3's list by mouse")
            .arg(readable(action.combo->itemText(action.row)))
            .arg(action.row)
            .arg(comboName(action.combo));
    case ActionKind::PickByKeys: {
        // Indexed by action.opener, so the strings must keep the order of the Opener enum.
        static const char* const openers[SessionAction::OpenerCount] = {
            "its drop-down button", "F4", "Alt+Down", "arrow keys with the list closed"};
        QStringList keys;
        for (Qt::Key k : action.moves)
            keys.append(keyName(k, {}));
        // With the list closed there is nothing to confirm or cancel, so the fourth part stays
        // empty, just as act() sends no closing key then.
        return QStringLiteral("%1's list by %2, keys [%3], %4")
            .arg(comboName(action.combo), openers[action.opener], keys.join(u' '),
                 action.opener == SessionAction::ArrowKeysClosed
                     ? ""
                     : (action.cancel ? "Escape" : "Return"));
    }
    case ActionKind::OpenAndClose:
        return QStringLiteral("open %1's list and close it with %2")
            .arg(comboName(action.combo), action.cancel ? "Escape" : "the drop-down button");
    case ActionKind::Wheel:
        return QStringLiteral("wheel %1 steps at %2").arg(action.count).arg(at());
    case ActionKind::MouseOver: {
        QStringList points;
        for (qsizetype i = 0; i < action.points.size(); ++i)
            points.append(at(i));
        return QStringLiteral("mouse over ") + points.join(QStringLiteral(", "));
    }
    case ActionKind::Rest:
        return QStringLiteral("rest the mouse at %1").arg(at());
    case ActionKind::ContextMenu:
        return QStringLiteral("right-click at %1, Down x%2, %3")
            .arg(at())
            .arg(action.count)
            .arg(action.cancel ? "Escape" : "Return");
    }
    // Reached only by a value without a case above, which gives an empty text.
    return {};
}

bool keysGoToFocus(const SessionAction& action)
{
    switch (action.kind) {
    case ActionKind::Type:
    case ActionKind::Backspace:
    case ActionKind::EditKey:
        return true;
    // A click into Combo2 moves the focus before the first key. Ctrl+A makes no difference, as it
    // goes to the same control as the text.
    case ActionKind::TypeName:
    case ActionKind::Paste:
        return !action.clickNameFieldFirst;
    default:
        return false;
    }
}
