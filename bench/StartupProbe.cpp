// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up, from main() to the first painted frame of its window: the steps of
// the program's own main() that cost anything.
#include "FirstFrame.h"
#include "Form1.h"
#include "WindowFonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(windowfonts::windowFont());
    Form1 form;
    FirstFrame firstFrame(&form);
    form.show();
    return QApplication::exec();
}
