// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace lookup {

// The width in twips above which a value label no longer fits beside its caption: a label that
// wide, starting 1440 twips from the left, ends 60 twips short of the window's inner edge.
inline constexpr int OverflowWidth = 2895;

// Whether a value label of this width, in twips, is too wide to show whole.
constexpr bool overflows(float widthTwips)
{
    return widthTwips > OverflowWidth;
}

} // namespace lookup
