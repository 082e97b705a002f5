// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AtSpiBridge.h"

// No AT-SPI here: assistive technology reads the window through the platform's own bridge.
void leaveAtSpiToQt() {}

void tendAtSpiBridge() {}

void letScreenReaderTakeItsKeys(QComboBox*) {}
