// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ValueRows.h"

#include "DescribedWindow.h"

#include <QWidget>
#include <algorithm>

// Keeps a window's captions and values sorted by their place among its children, and finds that
// group again from an object through the kinds DescribedWindow holds.
ValueRows::ValueRows(QWidget* window, QList<QWidget*> members)
    : QObject(window), m_members(std::move(members))
{
    std::sort(m_members.begin(), m_members.end(), [window](QWidget* a, QWidget* b) {
        return window->children().indexOf(a) < window->children().indexOf(b);
    });
}

ValueRows* ValueRows::of(const QObject* object)
{
    const DescribedWindow* described = DescribedWindow::of(object);
    // Must precede kindOf, which gives an object it does not hold the first kind, Window.
    if (!described)
        return nullptr;
    switch (described->kindOf(object)) {
    case DescribedWindow::Kind::Window:
    case DescribedWindow::Kind::Rows:
    case DescribedWindow::Kind::Caption:
    case DescribedWindow::Kind::Value:
        return described->rows();
    default:
        return nullptr;
    }
}
