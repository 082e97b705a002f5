// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace lookup {

// Whether a value label of this width is too wide for the room it has, both in twips: only a
// label wider than its room is, one exactly as wide still fits.
constexpr bool overflows(float widthTwips, float roomTwips)
{
    return widthTwips > roomTwips;
}

} // namespace lookup
