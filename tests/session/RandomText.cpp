// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomText.h"

#include "SeededRandom.h"

#include <QHash>

// Draws the strings a session types or pastes from the caller's SeededRandom. randomCharacter()
// uses one draw to choose a group of characters and a second to choose within it; randomText()
// joins such characters up to a length, and typedName() alters a stored name, sometimes with one
// of them. Only constant tables are kept between calls, so a replay needs the same calls in the
// same order: an extra draw shifts whatever is drawn later.
QString randomCharacter(SeededRandom& random, bool pasted)
{
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString ascii = QStringLiteral(" >>>'.-,;:!?\"()0123456789/\\@#%&*+=_<~[]{}|^`$");
    static const QString italian = QStringLiteral("àèéìíòóùÀÈÉÌÒÙç’«»°§");
    // Look-alikes that Unicode's upper-casing or case folding turns into ASCII letters, and other
    // characters that tend to trip text handling: combining marks, joiners, direction marks, a
    // byte-order mark, a full-width letter.
    static const QString tricky = QString::fromUtf16(
        u"\u017f\u212a\u0131\u0130\u00df\ufb01\u0301\u200d\u200c\u200f\u202e\ufeff\ufffd\u00a0"
        u"\u3000\uff21\u0345");
    static const QString scripts = QString::fromUtf16(u"αΩдЖ名字שאشمسनกあ한");
    static const QString supplementary =
        QString::fromUtf16(u"\U0001F600\U0001D538\U00020BB7\U0001F1EE\U0001F1F9");
    static const QString controls = QString::fromUtf16(u"\t\n\r\u0001\u007f\u2028\u0000\u001b");

    const int kind = random.below(100);
    if (kind < 32)
        return letters.at(random.below(letters.size()));
    if (kind < 48)
        return ascii.at(random.below(ascii.size()));
    if (kind < 58)
        return italian.at(random.below(italian.size()));
    if (kind < 66)
        return tricky.at(random.below(tricky.size()));
    if (kind < 74)
        return scripts.at(random.below(scripts.size()));
    if (kind < 82) {
        // Pairs start at even positions, so a draw of 3 gives 6 and units 6 and 7; an odd start
        // would join halves of two characters.
        const qsizetype pair = 2 * random.below(int(supplementary.size() / 2));
        return supplementary.mid(pair, 2);
    }
    if (kind < 88)
        return QChar(char16_t(0xd800 + random.below(0x400))); // a lone high surrogate
    if (kind < 94)
        return QChar(char16_t(0xdc00 + random.below(0x400))); // a lone low surrogate
    if (pasted)
        return controls.at(random.below(controls.size()));
    return letters.at(random.below(letters.size()));
}

QString randomText(SeededRandom& random, qsizetype length, bool pasted)
{
    QString text;
    // The last character may be a pair and overshoot by one unit, hence the spare unit here and
    // the cut below.
    text.reserve(length + 1);
    while (text.size() < length)
        text += randomCharacter(random, pasted);
    text.truncate(length);
    return text;
}

QString typedName(SeededRandom& random, const QString& name)
{
    QString text;
    for (QChar c : name)
        text += random.chance(50) ? QChar(c.toUpper()) : QChar(c.toLower());
    // 60 names in 100 differ from the stored one in case alone; the rest get one of the changes
    // below.
    if (!random.chance(40))
        return text;
    switch (random.below(7)) {
    case 0:
        return text + randomCharacter(random, false);
    case 1:
        return text.chopped(1);
    case 2:
    // Two of the seven draws land here. Only the first letter found in the table is replaced, and
    // a name without s, k or i stays as it is.
    case 3: {
        static const QHash<QChar, QChar> lookAlikes = {{u's', u'\u017f'}, {u'S', u'\u017f'},
                                                       {u'k', u'\u212a'}, {u'K', u'\u212a'},
                                                       {u'i', u'\u0131'}, {u'I', u'\u0130'}};
        for (QChar& c : text) {
            if (lookAlikes.contains(c)) {
                c = lookAlikes.value(c);
                break;
            }
        }
        return text;
    }
    case 4:
        return text + u'>';
    case 5:
        return u' ' + text;
    default:
        return text + u' ';
    }
}
