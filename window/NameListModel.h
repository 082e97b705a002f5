// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The name field's drop-down list. It holds the names as one list and takes them in one append:
// the names share the table's text, so a list of 997 names is one array rather than 997 items.
// Removing rows is what QComboBox::clear() asks of it.
class NameListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // Adds the names after the last row, in order.
    void append(const QStringList& names);

private:
    QStringList m_names;
};
