// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor for a start-up: an empty window, from main() to its first painted frame.
#include "FirstFrame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Virabel"));
    window.resize(293, 32);
    FirstFrame firstFrame(&window);
    window.show();
    return QApplication::exec();
}
