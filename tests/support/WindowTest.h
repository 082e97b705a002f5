// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the widget tests of the window share: its start on the offscreen platform, the warnings
// they let pass, its controls by their object names and its two sizes.

#include "Form1.h"
#include "ValueLabel.h"
#include "WindowSize.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace windowtest {

// The offscreen platform's notes on what it cannot do with windows (keep size hints, raise a
// list, grab the keyboard for it): they speak of the platform, not of the program.
inline const QString OffscreenNotes = QStringLiteral(
    "This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the keyboard)");

inline const QRegularExpression& offscreenNote()
{
    static const QRegularExpression note(QStringLiteral("^%1$").arg(OffscreenNotes));
    return note;
}

// Makes any Qt warning fail the running test function, except the offscreen platform's notes.
inline void failOnWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!%1$)").arg(OffscreenNotes)));
}

// A new window, not shown yet, with warnings failing the test from here on.
inline std::unique_ptr<Form1> makeWindow()
{
    failOnWarnings();
    return std::make_unique<Form1>();
}

// Shows the window and makes it the active one, as a desktop does with a program it starts.
[[nodiscard]] inline bool showActive(Form1& form)
{
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// A control of the window by its object name, the name of its member in Form1 ("Combo2", "NomeT",
// "tabe(3)" ...); null when no control of that type has it.
template <typename Control = QWidget> Control* control(const Form1& form, const QString& name)
{
    return form.findChild<Control*>(name, Qt::FindDirectChildrenOnly);
}

// The value label tabe(k).
inline ValueLabel* valueLabel(const Form1& form, int k)
{
    return control<ValueLabel>(form, QStringLiteral("tabe(%1)").arg(k));
}

// The window collapsed to its top row, and expanded to show every value row: the outer size the
// window holds and the client size Qt gives it.
inline bool isCollapsed(const Form1& form)
{
    return form.outerWidth() == windowsize::FormWidth &&
           form.outerHeight() == windowsize::CollapsedHeight && form.size() == QSize(293, 32);
}

inline bool isExpanded(const Form1& form)
{
    return form.outerWidth() == windowsize::FormWidth &&
           form.outerHeight() == windowsize::ExpandedHeight && form.size() == QSize(293, 139);
}

// A search as "Trova" runs it, for the text put into NomeT where the keys go at start-up: for
// tests about what a search shows rather than about typing.
inline void findName(Form1& form, const QString& text)
{
    control<QLineEdit>(form, QStringLiteral("NomeT"))->setText(text);
    form.FindName();
}

// Presses "Trova" as a screen reader does, through the button's accessible action: the search
// runs and the focus stays where it was. False when the button has not been clicked within a
// few seconds.
[[nodiscard]] inline bool pressTrovaByItsAction(Form1& form)
{
    auto* trova = control<QPushButton>(form, QStringLiteral("Command1"));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(trova);
    if (!button || !button->actionInterface())
        return false;
    QSignalSpy clicked(trova, &QPushButton::clicked);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return QTest::qWaitFor([&] { return clicked.count() == 1; }, 5000);
}

} // namespace windowtest
