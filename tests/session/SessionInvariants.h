// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

struct ActionRecord;
struct SessionAction;
struct SessionCoverage;
class SessionModel;
class SessionWindow;
struct WindowSnapshot;

// What the window promises after every action, checked against the model once it has followed
// the action: the texts the user typed stay put, nothing happens that the action did not mean,
// the focus keeps to its four controls and its order, the window is collapsed or expanded as the
// last search and the focus say, the values, the lists, the colours and the tooltips are right.
class SessionInvariants
{
public:
    SessionInvariants(const SessionWindow& window, const SessionModel& model);

    // The promises the window broke after the action, each said in a line; none when it kept
    // them all. Counts the red values hovered and the tooltips asked for into `coverage`.
    QStringList check(const SessionAction& action, const WindowSnapshot& before,
                      const ActionRecord& record, const QStringList& warnings,
                      SessionCoverage& coverage) const;

private:
    struct After; // the action and what came of it, for the checks below

    // In the order a failure lists what it found.
    void checkHiddenField(const After& a, QStringList& problems) const;
    void checkTypedTexts(const After& a, QStringList& problems) const;
    void checkNothingUnmeant(const After& a, QStringList& problems) const;
    void checkFocus(const After& a, QStringList& problems) const;
    void checkSize(QStringList& problems) const;
    void checkValues(QStringList& problems) const;
    void checkNameFields(const After& a, QStringList& problems) const;
    void checkLists(QStringList& problems) const;
    void checkColours(QStringList& problems) const;
    void checkTooltips(const After& a, QStringList& problems) const;

    const SessionWindow& m_window;
    const SessionModel& m_model;
};
