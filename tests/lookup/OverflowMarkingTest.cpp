// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OverflowMarking.h"

#include "ValueLabelsView.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgb kUntouched{1, 2, 3};

class FakeLabels : public ValueLabelsView
{
public:
    float widths[kLabelCount] = {2895, 45, 45, 45, 45, 45, 2175};
    Rgb colours[kLabelCount] = {kUntouched, kUntouched, kUntouched, kUntouched,
                                kUntouched, kUntouched, kUntouched};
    QString captions[kLabelCount];
    QString tips[kLabelCount];

    float labelWidth(int label) const override { return widths[label]; }
    Rgb textColour(int label) const override { return colours[label]; }
    void setTextColour(int label, Rgb colour) override { colours[label] = colour; }
    QString caption(int label) const override { return captions[label]; }
    void setToolTip(int label, const QString& text) override { tips[label] = text; }
};

TEST(MarkOverflow, RedExactlyAboveTheOverflowWidth)
{
    const std::pair<float, Rgb> cases[] = {
        {0.0f, kBlack},    {45.0f, kBlack}, {2894.9f, kBlack},
        {2895.0f, kBlack}, {2895.1f, kRed}, {6000.0f, kRed},
    };
    for (const auto& [width, colour] : cases) {
        FakeLabels labels;
        for (int i = 0; i < ValueLabelsView::kLabelCount; ++i)
            labels.widths[i] = width;
        MarkOverflow(labels);
        for (int i = 0; i <= 5; ++i)
            EXPECT_EQ(labels.colours[i], colour) << "label " << i << " width " << width;
        EXPECT_EQ(labels.colours[6], kUntouched) << "the sex label keeps its colour";
    }
}

TEST(MarkOverflow, EveryRunColoursAfresh)
{
    FakeLabels labels;
    labels.widths[3] = 5000;
    MarkOverflow(labels);
    EXPECT_EQ(labels.colours[3], kRed);
    labels.widths[3] = 300;
    MarkOverflow(labels);
    EXPECT_EQ(labels.colours[3], kBlack);
    EXPECT_EQ(labels.colours[0], kBlack);
}

TEST(ShowOverflowTip, OnlyARedLabelGetsItsWholeTextAsTooltip)
{
    FakeLabels labels;
    const QString longText(255, u'x');
    labels.captions[4] = longText;
    labels.captions[1] = u"Nome di santo"_qs;
    labels.captions[6] = u"Maschile"_qs;
    labels.widths[4] = 9000;
    MarkOverflow(labels);

    ShowOverflowTip(labels, 4);
    EXPECT_EQ(labels.tips[4], longText);
    ShowOverflowTip(labels, 1);
    EXPECT_EQ(labels.tips[1], QString());
    labels.colours[6] = Rgb{254, 0, 0}; // close to red is not red
    ShowOverflowTip(labels, 6);
    EXPECT_EQ(labels.tips[6], QString());

    // Red in one search, black in the next: the tooltip goes at the next pass of the mouse.
    labels.widths[4] = 1000;
    MarkOverflow(labels);
    EXPECT_EQ(labels.tips[4], longText);
    ShowOverflowTip(labels, 4);
    EXPECT_EQ(labels.tips[4], QString());
}

} // namespace
