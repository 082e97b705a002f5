// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SessionWarnings.h"

#include "WindowTest.h"

#include <QRegularExpression>

namespace {

// A message handler is a plain function: it finds the collector here.
SessionWarnings* current = nullptr;

// The pattern is anchored at both ends and includes the message's two leading blanks, so a longer
// warning that merely quotes the note is still collected.
const QRegularExpression
    FontNote(QStringLiteral("^  OpenType support missing for \"[^\"]*\", script [0-9]+$"));

} // namespace

SessionWarnings::SessionWarnings()
{
    Q_ASSERT(!current);
    // Set before the handler goes in, since handle() uses it unchecked for the first warning that
    // arrives.
    current = this;
    m_previous = qInstallMessageHandler(handle);
}

SessionWarnings::~SessionWarnings()
{
    // The reverse of the constructor's order: no message may reach handle() once current is null.
    qInstallMessageHandler(m_previous);
    current = nullptr;
}

void SessionWarnings::handle(QtMsgType type, const QMessageLogContext& context,
                             const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        if (windowtest::offscreenNote().match(message).hasMatch())
            return;
        if (FontNote.match(message).hasMatch()) {
            ++current->m_fontNotes;
            return;
        }
        current->m_warnings.append(message);
    }
    if (current->m_previous)
        current->m_previous(type, context, message);
}
