// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

// The window's size as the program sets it: an outer width and height in twips, title bar and
// frame included. Qt sizes a top-level widget by its client area and leaves the frame to the
// window manager, so this layer takes the frame as laid out off the outer size (45 twips on the
// left, on the right and at the bottom, 435 at the top) and hands Qt the client size that
// remains, at 15 twips to a logical pixel. The collapsed window (4485 x 960) therefore shows
// exactly the 4395 x 480 strip above Line1 (293 x 32 pixels), and the expanded one (4485 x 2565)
// the whole 4395 x 2085 client area (293 x 139 pixels), on every desktop; only the outer size
// on screen is what that desktop's own frame makes of it. Qt's high-DPI scaling then scales the
// logical pixels with the display.
namespace windowsize {

inline constexpr int TwipsPerPixel = 15;

// The outer sizes the window takes: always FormWidth wide, CollapsedHeight high with only the top
// row above the blue line in view, ExpandedHeight high with all six value rows.
inline constexpr int FormWidth = 4485;
inline constexpr int CollapsedHeight = 960;
inline constexpr int ExpandedHeight = 2565;

inline constexpr int FrameLeft = 45;
inline constexpr int FrameRight = 45;
inline constexpr int FrameTop = 435;
inline constexpr int FrameBottom = 45;

// The client area as laid out is FormWidth less the frame on either side, 4395 twips wide.
inline constexpr int ClientWidth = FormWidth - FrameLeft - FrameRight;
// The text of the window keeps this margin free at the client area's right edge: "Trova" in the
// top row ends there.
inline constexpr int RightMargin = 60;
// The value labels stand in one column that begins here, beside their captions.
inline constexpr int ValueColumnLeft = 1440;
// The room a value has from the column to the margin, 2895 twips: a value label any wider reaches
// into the margin or past the window's edge, and counts as cut off.
inline constexpr int OverflowWidth = ClientWidth - RightMargin - ValueColumnLeft;

// Twips to logical pixels, rounded to the nearest pixel.
int pixelsFromTwips(int twips);

// The client size, in logical pixels, of a window of the given outer size in twips; never
// negative.
int clientWidthForOuter(int outerWidthTwips);
int clientHeightForOuter(int outerHeightTwips);

// The outer size in logical pixels that the nominal frame gives a client of the given size.
QSize nominalOuterSize(QSize clientPixels);

} // namespace windowsize
