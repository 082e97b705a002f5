// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class SeededRandom;

// The texts a session types and pastes.

// One character a user can type or paste, as one or two UTF-16 units. Lone surrogates and '>'
// come up often; pastes also bring control characters and line breaks.
QString randomCharacter(SeededRandom& random, bool pasted);

// A text of exactly `length` UTF-16 units (a pair cut at the end leaves a lone surrogate).
QString randomText(SeededRandom& random, qsizetype length, bool pasted);

// A stored name as a user might type it: any case, now and then a little off (a character more
// or less, a Unicode look-alike of a letter, a '>' or a blank).
QString typedName(SeededRandom& random, const QString& name);
