// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OverflowMarking.h"

#include "ValueLabelsView.h"
#include "WindowSizes.h"

void MarkOverflow(ValueLabelsView& labels)
{
    constexpr int kLastMarked = 5; // the sex label never overflows
    for (int i = 0; i <= kLastMarked; ++i)
        labels.setTextColour(i, labels.labelWidth(i) > OverflowWidth ? kRed : kBlack);
}

void ShowOverflowTip(ValueLabelsView& labels, int label)
{
    labels.setToolTip(label, labels.textColour(label) == kRed ? labels.caption(label) : QString());
}
