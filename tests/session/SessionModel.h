// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NameRecord.h"

#include <QHash>
#include <QStringList>

struct ActionRecord;
struct SessionAction;
struct SessionCoverage;
class SessionWindow;
struct WindowSnapshot;

// What the window should show, kept from the name table and the actions alone, never from what
// the program computes: a search hits the first record whose name equals the text apart from a
// to z case, a hit expands the window and fills the values, a miss or a combo box that takes the
// focus collapses it, a filter pick sets the length of the name list, and the hidden NomeT holds
// Combo2's text unless something was typed into it alone.
class SessionModel
{
public:
    // What the window is to show after the actions so far.
    struct Expected
    {
        bool expanded = false;
        QStringList captions = QStringList(NameRecord::FieldCount);
        QStringList lastHit; // the fields of the last record found, for the colours
        qsizetype listSize = 0;
        bool fieldsEqual = true; // NomeT is to hold Combo2's text
    };

    // Reads the filled name table. A copy follows a session of its own.
    SessionModel();

    // Whether every record holds all its fields, as the model reads them.
    bool recordsComplete() const { return m_recordsComplete; }
    // The stored names, one per record, and those that more than one record carries.
    const QStringList& names() const { return m_names; }
    const QStringList& sharedNames() const { return m_sharedNames; }
    // How many names Combo2 lists under this filter text; 0 for a text that is no filter.
    qsizetype listSize(const QString& filter) const { return m_listSizes.value(filter, 0); }

    // What the window is to show now; at first, the window as it first shows.
    const Expected& expected() const { return m_expected; }

    // What an action did to the two name fields; the model and the checks go by the same.
    struct NameFieldChange
    {
        bool keysToNomeT = false;   // the action typed into the hidden NomeT
        bool nomeTChanged = false;  // NomeT's text changed
        bool combo2Changed = false; // Combo2's text changed, or Combo2 said so
    };
    static NameFieldChange nameFieldChange(const SessionAction& action,
                                           const WindowSnapshot& before, const ActionRecord& record,
                                           const SessionWindow& window);

    // Takes in what the action did: the searches it ran, the focus it moved, the picks it made,
    // the texts it changed; and counts what the session reached.
    void follow(const SessionAction& action, const WindowSnapshot& before,
                const ActionRecord& record, const SessionWindow& window, SessionCoverage& coverage);

private:
    // The fields of the first record of every name, by its upper-cased name.
    QHash<QString, QStringList> m_firstRecord;
    QStringList m_names;
    QStringList m_sharedNames;
    QHash<QString, qsizetype> m_listSizes;
    bool m_recordsComplete = true;

    Expected m_expected;
};
