// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>

class QWidget;

// The rows below the blue line, the captions and the values beside them, as one group of the
// window's tree: in it while the window shows them, out of it while the window is collapsed, so
// that a screen reader that walks the window finds only what it shows. One group, so that each
// change is one change of the window's children (a screen reader handles each on its own, and
// Orca 43 is slow enough at it that twelve of them kept the next key waiting). A child of the
// window; it has no widget of its own.
class ValueRows : public QObject
{
public:
    // `members` are children of `window`; the group keeps them in the order of its children, as
    // the other controls are.
    ValueRows(QWidget* window, QList<QWidget*> members);

    const QList<QWidget*>& members() const { return m_members; }
    bool shown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

    // The group of a described window, of one of its rows, or the group itself; none for other
    // objects.
    static ValueRows* of(const QObject* object);

private:
    QList<QWidget*> m_members;
    bool m_shown = false;
};
