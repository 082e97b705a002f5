// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How far a session got: a long session that never reached one of these has tested too little.
struct SessionCoverage
{
    int hits = 0;
    int misses = 0;
    int namePicks = 0;
    int filterPicks = 0;
    int redHovers = 0;
    int redRests = 0;
    int blackRests = 0;
    int hiddenTyping = 0;
    int longPastes = 0;
};
