// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// What assistive technology (a screen reader, a braille display) finds of the window: an Italian
// name on every control, and on each value the caption it stands beside, with the value shown as
// its text. None of this changes what the window does.
void describeForAssistiveTechnology(Form1& form);
