// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Outer window sizes in twips (title bar and frame included), and the width above which a value
// label no longer fits beside its caption.
inline constexpr int FormWidth = 4485;
inline constexpr int CollapsedHeight = 960;
inline constexpr int ExpandedHeight = 2565;
inline constexpr int OverflowWidth = 2895;
