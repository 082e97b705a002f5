// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdlib>

// Ends the process once the watched window has painted its first frame, so that a start-up can be
// measured from the program's start to the first frame on screen. It ends without tearing the
// application down: teardown is not start-up, and Qt's font database, when destroyed, loads the
// whole fontconfig configuration in a window that never drew text.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // End once the paint has been handled and the frame flushed.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};
