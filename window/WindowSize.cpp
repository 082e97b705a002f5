// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowSize.h"

#include <algorithm>
#include <cmath>

namespace windowsize {

int pixelsFromTwips(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

int clientWidthForOuter(int outerWidthTwips)
{
    return std::max(0, pixelsFromTwips(outerWidthTwips - FrameLeft - FrameRight));
}

int clientHeightForOuter(int outerHeightTwips)
{
    return std::max(0, pixelsFromTwips(outerHeightTwips - FrameTop - FrameBottom));
}

QSize nominalOuterSize(QSize clientPixels)
{
    return {clientPixels.width() + pixelsFromTwips(FrameLeft + FrameRight),
            clientPixels.height() + pixelsFromTwips(FrameTop + FrameBottom)};
}

} // namespace windowsize
