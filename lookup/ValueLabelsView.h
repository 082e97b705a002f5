// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A text colour as red, green and blue.
struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlack{0, 0, 0};

// What the overflow marking needs of the value labels tabe(0) to tabe(6).
class ValueLabelsView
{
public:
    static constexpr int kLabelCount = 7;

    virtual ~ValueLabelsView() = default;

    virtual float labelWidth(int label) const = 0; // in twips
    virtual Rgb textColour(int label) const = 0;
    virtual void setTextColour(int label, Rgb colour) = 0;
    virtual QString caption(int label) const = 0;
    // An empty text means no tooltip.
    virtual void setToolTip(int label, const QString& text) = 0;
};
