// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ValueRows.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QComboBox;
class QWidget;

// What the accessibility layer knows of one window: which of its objects get an interface of the
// layer's own, and of what kind; the group of its value rows; and which combo box's focus has
// just collapsed it. A child of the window, so that it lives as long as the objects it describes;
// each object leaves it as it is destroyed, so that another one made later at its address is an
// object like any other.
class DescribedWindow : public QObject
{
public:
    enum class Kind
    {
        Window,
        ComboBox,
        LineEdit, // the edit field of a combo box
        CoveredField,
        Rows,      // the group of the rows below the blue line
        Caption,   // a caption in that group, beside its value
        Value,     // a value in that group
        Decoration // no part of the tree
    };

    explicit DescribedWindow(QWidget* window);
    ~DescribedWindow() override;

    // The described window that `object` belongs to, or none.
    static DescribedWindow* of(const QObject* object);
    // What `object` is to the window that describes it, if any does.
    static bool isA(const QObject* object, Kind kind);

    void describe(QObject* object, Kind kind);
    bool contains(const QObject* object) const { return m_kinds.contains(object); }
    Kind kindOf(const QObject* object) const { return m_kinds.value(object); }

    QWidget* window() const;

    ValueRows* rows() const { return m_rows; }
    void setRows(ValueRows* rows);

    // The combo box whose focus collapsed the window, for as long as the focus stays in it.
    QComboBox* valuesHiddenOn() const;
    void setValuesHiddenOn(QComboBox* combo);

private:
    QHash<const QObject*, Kind> m_kinds;
    QPointer<ValueRows> m_rows;
    QPointer<QComboBox> m_valuesHiddenOn;
};
