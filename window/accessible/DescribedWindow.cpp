// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DescribedWindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QList>
#include <QWidget>

namespace {

// The windows described now; each leaves as it is destroyed.
QList<DescribedWindow*>& describedWindows()
{
    static QList<DescribedWindow*> windows;
    return windows;
}

} // namespace

DescribedWindow::DescribedWindow(QWidget* window) : QObject(window)
{
    describedWindows().append(this);
}

DescribedWindow::~DescribedWindow()
{
    describedWindows().removeOne(this);
}

DescribedWindow* DescribedWindow::of(const QObject* object)
{
    for (DescribedWindow* described : std::as_const(describedWindows())) {
        if (described->contains(object))
            return described;
    }
    return nullptr;
}

bool DescribedWindow::isA(const QObject* object, Kind kind)
{
    const DescribedWindow* described = of(object);
    return described && described->kindOf(object) == kind;
}

void DescribedWindow::describe(QObject* object, Kind kind)
{
    m_kinds.insert(object, kind);
    connect(object, &QObject::destroyed, this, [this, object] { m_kinds.remove(object); });
    // Qt makes an interface for some objects as they are made or changed (a label as its text is
    // set, a line edit as a combo box becomes editable), which may be before the window describes
    // them; whatever was made goes, so that the next query gets the layer's own.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QWidget* DescribedWindow::window() const
{
    return static_cast<QWidget*>(parent());
}

void DescribedWindow::setRows(ValueRows* rows)
{
    m_rows = rows;
    describe(rows, Kind::Rows);
}

QComboBox* DescribedWindow::valuesHiddenOn() const
{
    return m_valuesHiddenOn;
}

void DescribedWindow::setValuesHiddenOn(QComboBox* combo)
{
    m_valuesHiddenOn = combo;
}
