// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AtSpiBridge.h"
#include "ConsoleNotes.h"
#include "DisplayChoice.h"
#include "Form1.h"
#include "WindowFonts.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler qtHandler = nullptr;

// The checks before the start find a missing display or platform plugin. Should Qt's platform
// fail all the same, Qt would end the program with an abort; the program says in one line what
// failed, after Qt's own notes, and ends with status 1 instead.
bool starting = false;
QString firstStartNote;

void handleNote(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (starting && type == QtFatalMsg) {
        const QString reason = firstStartNote.isEmpty() ? message : firstStartNote;
        std::fprintf(stderr, "virabel: cannot open the window: %s\n",
                     qPrintable(reason.section(QLatin1Char('\n'), 0, 0).trimmed()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (consolenotes::meansNothingToTheUser(type, context.category, message))
        return;
    if (starting && firstStartNote.isEmpty())
        firstStartNote = message;
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const DisplayChoice display =
        DisplayChoice::choose(DisplayChoice::environment(), DisplayChoice::machine());
    if (!display.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(display.problem));
        return 1;
    }
    if (!display.notice.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(display.notice));
    if (!display.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", display.platform);
#endif

    leaveAtSpiToQt();
    qtHandler = qInstallMessageHandler(handleNote);
    windowfonts::useLayoutResolution();
    // The names go before the application: Qt tells the desktop portal the program's name as it
    // starts, before its platform theme first asks the portal anything; told later, the portal
    // has taken the program for an unnamed one and refuses the name.
    QApplication::setApplicationName(QStringLiteral("Virabel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.virabel.virabel"));
    starting = true;
    QApplication app(argc, argv);
    starting = false;

    // Every line edit lays out its empty text in the default font before it takes its own; with
    // the window font as the default, start-up loads no font the window does not show.
    QApplication::setFont(windowfonts::windowFont());

    Form1 form;
    form.show();
    return QApplication::exec();
}
