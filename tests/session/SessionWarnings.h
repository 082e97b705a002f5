// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// Collects every Qt warning, for the session to report as a fault of the action that caused it,
// except the offscreen platform's notes on what it cannot do with windows, and Qt's note that no
// installed font can shape a script that was typed (Devanagari, on a system without a font for
// it): that one names the system's fonts, not the program, so it is only counted. Unlike
// QTest::failOnWarning, this names the action in the failure. One at a time, for the life of the
// object; warnings still go on to the handler installed before.
class SessionWarnings
{
public:
    SessionWarnings();
    ~SessionWarnings();
    SessionWarnings(const SessionWarnings&) = delete;
    SessionWarnings& operator=(const SessionWarnings&) = delete;

    // The warnings since the last clear().
    const QStringList& warnings() const { return m_warnings; }
    void clear() { m_warnings.clear(); }

    // How many font notes came since the last resetFontNotes().
    int fontNotes() const { return m_fontNotes; }
    void resetFontNotes() { m_fontNotes = 0; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
    int m_fontNotes = 0;
};
