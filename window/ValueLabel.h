// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NameRecord.h"

#include <QLabel>
#include <QString>
#include <array>

// A value label of the window: transparent, one line of plain text from its top-left corner,
// never wrapped. A label that sizes itself takes, whenever its caption changes, the width and
// height of the caption drawn on one line in its font, growing to the right from its left edge
// (the window cuts it off at its own edge); with an empty caption it keeps its laid-out box. A
// label of fixed size keeps its box whatever the caption.
class ValueLabel : public QLabel
{
    Q_OBJECT

public:
    enum class Sizing
    {
        Fixed,
        FitsCaption
    };

    // `box` is the laid-out place and size in logical pixels.
    ValueLabel(Sizing sizing, const QRect& box, QWidget* parent);

    // Every caption goes through here, so that a self-sizing label follows it at once.
    void setCaption(const QString& caption);
    QString caption() const { return text(); }

    // The label's width in twips, at 15 twips to a logical pixel.
    float widthTwips() const;

    // Whether the value is too wide for the window, which cuts it off at its edge. A value cut
    // off shows in red and one that fits in black; until this is first set, the label keeps the
    // colour it was given and counts as not cut off.
    void setCutOff(bool cutOff);
    bool isCutOff() const { return m_cutOff; }

private:
    using QLabel::setText; // use setCaption

    void fitCaption();

    const Sizing m_sizing;
    const QSize m_emptySize;
    bool m_cutOff = false;
};

// The value labels tabe(0) to tabe(6): label k shows field k of the record found.
using ValueLabels = std::array<ValueLabel*, NameRecord::FieldCount>;
