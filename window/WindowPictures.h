// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>

// The window's two pictures, built into the program. Each is read as the format it is stored in:
// left to itself, Qt would load every image plugin to ask whether it reads that format too.
namespace windowpictures {

// The sky, 320 by 138 pixels, stored as JPEG.
QPixmap sky();

// The window's icon, 32 by 32 pixels, stored as PNG.
QIcon icon();

} // namespace windowpictures
