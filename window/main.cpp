// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayChoice.h"
#include "Form1.h"
#include "WindowFonts.h"

#include <QApplication>
#include <cstdio>

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt notes on the console when a font it falls back to has no shaping tables for a script (text
// pasted in Devanagari, say); the text still shows, and the note means nothing to the user.
void dropHarmlessNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg &&
        message.trimmed().startsWith(QLatin1String("OpenType support missing for")))
        return;
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    const DisplayChoice display = DisplayChoice::fromEnvironment(
        qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!display.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(display.problem));
        return 1;
    }
    if (!display.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", display.platform);
#endif

    qtHandler = qInstallMessageHandler(dropHarmlessNotes);
    windowfonts::useLayoutResolution();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Virabel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("virabel"));
    // Every line edit lays out its empty text in the default font before it takes its own; with
    // the window font as the default, start-up loads no font the window does not show.
    QApplication::setFont(windowfonts::windowFont());

    Form1 form;
    form.show();
    return QApplication::exec();
}
