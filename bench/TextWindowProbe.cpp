// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor for a window that shows text: one label in the window's font, from main()
// to its first painted frame. Any text pays for the font database and one font engine.
#include "FirstFrame.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Virabel"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    window.setFont(font);
    window.resize(293, 32);
    FirstFrame firstFrame(&window);
    window.show();
    return QApplication::exec();
}
