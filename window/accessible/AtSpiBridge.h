// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What Qt's AT-SPI bridge, through which Linux screen readers read the window, needs beside the
// window's interfaces: a screen reader's requests held to what the window holds before the bridge
// answers them, and time at the end for the answers to the last keys. Elsewhere there is no such
// bridge, and this does nothing.
void tendAtSpiBridge();
