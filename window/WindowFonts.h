// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

// The window's fonts. The face is "MS Sans Serif" where the machine has it, otherwise Liberation
// Sans, which measures close to it, otherwise the machine's sans-serif face. The sizes are set
// with setPointSizeF: QFont's constructor takes whole points only.
namespace windowfonts {

QString family();

// The window font, 8.25 pt regular; every control without a font of its own uses it.
QFont windowFont();

// A bold face of the window's family, for the captions (9.75 pt for "Nome:", 8.25 pt for the
// others).
QFont boldFont(qreal pointSize);

} // namespace windowfonts
