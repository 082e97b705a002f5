// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

// The window's fonts. The face is "MS Sans Serif" where the machine draws it at any size; Windows'
// own is a bitmap face of a few fixed sizes, which draws the window's 11 pixels at its nearest
// size, 13, and cuts the captions. Otherwise it is "Microsoft Sans Serif", the outline face that
// Windows itself draws in its place; otherwise Liberation Sans, which measures close to both;
// otherwise the machine's sans-serif face.
//
// The window is laid out in logical pixels at 96 dots per inch, and its fonts are sized in the
// same pixels: 8.25 pt is 11 pixels, 9.75 pt is 13. So the texts keep their proportion to the
// layout whatever font resolution the desktop sets (Xft.dpi, QT_FONT_DPI) and however Qt rounds
// its scale factor, where sizes in points would grow with the font resolution alone and clip;
// Qt's high-DPI scaling scales texts and layout as one.
namespace windowfonts {

QString family();

// The rule of family() over the faces `installed`; `drawsAtAnySize` tells whether a face is an
// outline face rather than a bitmap face of fixed sizes.
QString chooseFamily(const QStringList& installed,
                     const std::function<bool(const QString&)>& drawsAtAnySize);

// The style's measures (the width of a combo box's arrow, say) follow the font resolution too, and
// would crowd the filter's text at 144 dots per inch without scaling; this has Qt take them at 96
// dots per inch, as the layout is. Call it before the QApplication is made.
void useLayoutResolution();

// The window font, 8.25 pt (11 pixels) regular; every control without a font of its own uses it.
QFont windowFont();

// A bold face of the window's family, for the captions (9.75 pt for "Nome:", 8.25 pt for the
// others), in the layout's pixels as above.
QFont boldFont(qreal pointSize);

} // namespace windowfonts
