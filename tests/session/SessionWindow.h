// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ValueLabel.h"

#include <QPoint>
#include <QString>
#include <QWidget>

class Form1;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWindow;
class SeededRandom;

// What the window showed before an action, for the checks after it.
struct WindowSnapshot
{
    QWidget* focus = nullptr;
    QString nomeT;
    QString combo2;
    QString combo1;
};

// The real window as the session sees it: its controls, found once by their object names, and
// what the planner, the driver and the checks ask of them alike (the control that has the focus,
// a control's name for the log, points to click at).
class SessionWindow
{
public:
    explicit SessionWindow(Form1& form);

    // Whether every control was found; a window without one cannot be driven.
    bool isComplete() const;

    Form1& form;
    QComboBox* const Combo2;
    QLineEdit* const NomeT;
    QComboBox* const Combo1;
    QPushButton* const Command1;
    QWidget* const Line1;
    // The captions Label1 to Label7, in that order.
    const QList<QLabel*> labels;
    const ValueLabels tabe;

    QWindow* handle() const;
    WindowSnapshot snapshot() const;

    // The control that has the focus: a combo box for its own edit field.
    QWidget* focusOwner(QWidget* widget) const;
    // The value label k for which widget is tabe(k), or -1.
    int valueIndexOf(const QObject* widget) const;
    // The control's name in the window, for the log ("Trova" for Command1).
    QString nameOf(const QWidget* widget) const;

    // A random point of the window at which the target, or a child of it, lies uppermost; false
    // when twenty tries find none.
    bool pointOn(QWidget* target, SeededRandom& random, QPoint* at) const;
    // Any point of the window.
    QPoint anywhere(SeededRandom& random) const;
    // The middle of the combo box's drop-down button.
    QPoint arrowOf(QComboBox* combo) const;

    bool isCollapsed() const;
    bool isExpanded() const;
};
