// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AccessibleText.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QHash>

class QComboBox;
class ValueRows;

// The interfaces of the window's controls that hold others: the window itself, the group of value
// rows and the two combo boxes.

// The window as a frame whose children are the widgets a person can see, NomeT, which holds the
// focus at start-up and the keys typed then, and the notification of what a search found.
// tabe(0) and Dir1 never show, so they are left out, and so is the blue line: a screen reader
// would take a plain widget for an empty container, and one that reviews the window line by line
// stops at a separator as if it were a line of text. NomeT lies beneath Combo2: a point there is
// Combo2's.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    // The rows below the line come as their group, where the first of them stands.
    QList<QObject*> shownChildren() const;
};

// The group of rows has no widget of its own: its place is the place of its rows.
class ValueRowsAccessible : public QAccessibleObject
{
public:
    explicit ValueRowsAccessible(ValueRows* rows);

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override;
    // No name: it shows none, and a screen reader that reviews the window line by line would read
    // one as a line of its own (Orca 51 does).
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    ValueRows* rows() const;
};

// What Orca 48 and later read of a combo box among its object attributes, which Qt hands on to
// AT-SPI from 6.8 on (before, there are none to give):
// - "valuetext", its text. They find it in its edit field only if the field says it holds a single
//   line, which Qt never says, and would read the combo box's name in its place.
// - "posinset" and "setsize", where its text stands in its list, and how many the list holds.
//   Without them they look for the list's selected item among all its items, twice (997 of them
//   in the name list, taking a second or two), and then count the combo box among the window's
//   combo boxes ("2 di 2"). A text that is none of the list's items has no place in it, which a
//   posinset of 0 says: they then tell no place at all.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class ComboAttributes : public QAccessibleAttributesInterface
{
public:
    explicit ComboAttributes(const QComboBox* combo) : m_combo(combo) {}

    void* cast(QAccessible::InterfaceType type);
    QList<QAccessible::Attribute> attributeKeys() const override;
    QVariant attributeValue(QAccessible::Attribute key) const override;

private:
    const QComboBox* const m_combo;
};
#else
class ComboAttributes
{
public:
    explicit ComboAttributes(const QComboBox*) {}
    void* cast(QAccessible::InterfaceType) { return nullptr; }
};
#endif

// The name field and the sex filter, named for what they are. Qt's own interface for a combo box
// on Linux gives the text it holds as its name and leaves the caption to a label beside it, which
// the sex filter has not; so this one keeps the name and gives the text as the value. The
// children are Qt's: the drop-down list, then the edit field, which is where the focus goes.
class ComboAccessible : public QAccessibleWidget, public ShownText
{
public:
    explicit ComboAccessible(QComboBox* combo);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text which) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text that the combo box shows, as text of its own: a screen reader that reviews the
    // window line by line reads a combo box by its text if it has one, and by its name if not.
    void* interface_cast(QAccessible::InterfaceType type) override;
    using ShownText::text;

    // Where its edit field draws each character.
    QRect characterRect(int offset) const override;

protected:
    QString shownText() const override;
    const QWidget* textWidget() const override;

private:
    QComboBox* combo() const;

    ComboAttributes m_attributes;
};
