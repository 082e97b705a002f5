// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SessionAction.h"

class SeededRandom;
class SessionModel;
class SessionWindow;

// Draws the session's next action from the seeded engine, weighted by what the window shows now
// the way a user's next step depends on it: one who found a name reads its values with the
// mouse, one with a long paste soon types a name over it, one who typed blind into the hidden
// field searches for it or picks from the list. The same seed on the same window gives the same
// actions.
class ActionPlanner
{
public:
    ActionPlanner(const SessionWindow& window, const SessionModel& model);

    SessionAction next(SeededRandom& random) const;

private:
    const SessionWindow& m_window;
    const SessionModel& m_model;
};
