// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OverflowMarking.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Width
{
    float twips;
    bool overflows;
};

void PrintTo(const Width& width, std::ostream* os)
{
    *os << width.twips << " twips";
}

// The room the window gives a value, in twips.
constexpr float Room = 2895.0f;

class Overflows : public testing::TestWithParam<Width>
{
};

TEST_P(Overflows, ExactlyAboveTheRoom)
{
    EXPECT_EQ(lookup::overflows(GetParam().twips, Room), GetParam().overflows);
}

// The widths of the labels are whole pixels of 15 twips; the cases close to the limit hold the
// comparison to floats that fall between those. 2895.0001 has no float of its own: it is read
// as 2895, so the smallest float above 2895 stands for it.
INSTANTIATE_TEST_SUITE_P(Widths, Overflows,
                         testing::Values(Width{0.0f, false}, Width{45.0f, false},
                                         Width{2880.0f, false}, Width{2894.9f, false},
                                         Width{std::nextafter(2895.0f, 0.0f), false},
                                         Width{2895.0f, false},
                                         Width{std::nextafter(2895.0f, 3000.0f), true},
                                         Width{2895.1f, true}, Width{2896.0f, true},
                                         Width{2910.0f, true}, Width{6000.0f, true}));

} // namespace
