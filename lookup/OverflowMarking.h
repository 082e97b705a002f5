// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class ValueLabelsView;

// Colours tabe(0) to tabe(5) red when wider than OverflowWidth and black otherwise; tabe(6)
// keeps its colour.
void MarkOverflow(ValueLabelsView& labels);

// Gives the label under the pointer its whole text as tooltip when it is red, and no tooltip
// otherwise.
void ShowOverflowTip(ValueLabelsView& labels, int label);
