// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LogText.h"

#include <QKeySequence>

QString readable(const QString& text, qsizetype limit)
{
    QString out;
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x7f && c != u'\\' && c != u'"')
            out += QChar(c);
        else
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    // The count is that of the whole text, so a cut one still tells its length.
    if (text.size() > limit)
        out += QStringLiteral("... (%1 in all)").arg(text.size());
    return u'"' + out + u'"';
}

QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // PortableText keeps the names the same whatever the system's language.
    return QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::PortableText);
}
