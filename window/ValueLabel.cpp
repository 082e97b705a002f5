// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ValueLabel.h"

#include "WindowSize.h"

#include <QFontMetrics>

ValueLabel::ValueLabel(Sizing sizing, const QRect& box, QWidget* parent)
    : QLabel(parent), m_sizing(sizing), m_emptySize(box.size())
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setGeometry(box);
}

void ValueLabel::setCaption(const QString& caption)
{
    QLabel::setText(caption);
    if (m_sizing == Sizing::FitsCaption)
        fitCaption();
}

float ValueLabel::widthTwips() const
{
    return static_cast<float>(width() * windowsize::TwipsPerPixel);
}

void ValueLabel::setCutOff(bool cutOff)
{
    m_cutOff = cutOff;
    const QColor colour = cutOff ? QColor(255, 0, 0) : QColor(0, 0, 0);
    if (palette().color(QPalette::WindowText) == colour)
        return; // a new palette would restyle and repaint the label for nothing
    QPalette shown = palette();
    shown.setColor(QPalette::WindowText, colour);
    setPalette(shown);
}

void ValueLabel::fitCaption()
{
    const QString caption = text();
    if (caption.isEmpty()) {
        resize(m_emptySize);
        return;
    }
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(caption), metrics.height());
}
