// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ValueLabel.h"

class Form1;

// What assistive technology (a screen reader, a braille display) finds of the window: an Italian
// name on every control, and on each value the caption it stands beside, with the value shown as
// its text. None of this changes what the window does.
void describeForAssistiveTechnology(Form1& form, const ValueLabels& tabe);

// Tells assistive technology what the search that just ended found: the name with its six values,
// those cut off on the screen marked as such, or that the name is not in the table. The window
// shows nothing of it.
void announceSearchResult(Form1& form, const ValueLabels& tabe, bool found);

// Tells assistive technology that the value rows have come into view (the window expanded) or
// gone out of it (the window collapsed).
void announceValueRowsShown(const ValueLabels& tabe, bool shown);

// Tells assistive technology the whole text of a value that the tooltip over it shows.
void announceToolTip(Form1& form, const ValueLabel& label);
