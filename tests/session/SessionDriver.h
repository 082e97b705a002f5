// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ActionRecord.h"

#include <QObject>
#include <QPoint>
#include <Qt>

class QComboBox;
class SeededRandom;
class SessionWindow;
struct SessionAction;

// Carries out the session's actions on the real window as a user would, through the offscreen
// platform's entry points for keys and clicks (so that Qt routes them to the focus, an open list
// or whatever lies under the point), and records what the window reports meanwhile.
class SessionDriver : public QObject
{
public:
    // A list ignores a release that comes within the double-click interval of its opening. The
    // session shortens the interval to this, to keep picks by mouse quick, and then waits it out
    // as a user would.
    static constexpr int DoubleClickInterval = 40;

    explicit SessionDriver(SessionWindow& window);

    // Runs the action, drawing where it clicks into a field from `random`; record() then holds
    // what happened during it alone.
    void run(const SessionAction& action, SeededRandom& random);
    const ActionRecord& record() const { return m_record; }

    // Closes any list or menu left open, with Escape; `why`, if given, goes into the notes.
    void closePopups(const QString& why);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void act(const SessionAction& action, SeededRandom& random);

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, bool twice = false);
    void clickInto(QComboBox* combo, SeededRandom& random);
    bool openList(QComboBox* combo, int opener, SeededRandom& random);
    bool waitForList(QComboBox* combo, bool shown);
    void clickItem(QComboBox* combo, int row);

    SessionWindow& m_window;
    ActionRecord m_record;
};
