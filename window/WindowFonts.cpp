// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>

namespace windowfonts {

namespace {

// The window is laid out at 96 dots per inch, where a point is 4/3 of a pixel.
int layoutPixels(qreal points)
{
    return qRound(points * 96 / 72);
}

} // namespace

QString chooseFamily(const QStringList& installed,
                     const std::function<bool(const QString&)>& drawsAtAnySize)
{
    const QString laidOut = QStringLiteral("MS Sans Serif");
    if (installed.contains(laidOut, Qt::CaseInsensitive) && drawsAtAnySize(laidOut))
        return laidOut;
    for (const char* face : {"Microsoft Sans Serif", "Liberation Sans"}) {
        const QString name = QString::fromLatin1(face);
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return QStringLiteral("Sans Serif");
}

QString family()
{
    return chooseFamily(QFontDatabase::families(), [](const QString& face) {
        return QFontDatabase::isSmoothlyScalable(face);
    });
}

void useLayoutResolution()
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
}

QFont windowFont()
{
    QFont font(family());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(layoutPixels(8.25));
    font.setWeight(QFont::Normal);
    // The window's texts are Latin, drawn without OpenType shaping or kerning as the window's
    // bitmap face draws them; that also spares a text shaper on every caption a search measures.
    // Scripts that cannot be drawn without shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont boldFont(qreal pointSize)
{
    QFont font = windowFont();
    font.setPixelSize(layoutPixels(pointSize));
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace windowfonts
