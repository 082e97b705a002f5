// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QtGlobal>
#include <random>

// The session's one source of chance. The engine's raw output is the same with every standard
// library (unlike its distributions), so a seed replays anywhere.
class SeededRandom
{
public:
    explicit SeededRandom(quint32 seed) : m_engine(seed) {}

    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint32(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& of(const QList<T>& list) { return list.at(below(list.size())); }

private:
    std::mt19937 m_engine;
};
