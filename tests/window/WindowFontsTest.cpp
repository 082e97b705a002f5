// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which face the window takes from the faces a machine has: "MS Sans Serif" only where it is drawn
// at any size, since the bitmap face Windows ships draws 11 pixels as 13 and cuts the captions.

#include "WindowFonts.h"

#include <gtest/gtest.h>

namespace {

struct Machine
{
    const char* name; // of the test case
    const char* what;
    QStringList installed;
    QStringList outlineFaces; // the installed faces drawn at any size
    const char* chosen;
};

void PrintTo(const Machine& machine, std::ostream* out)
{
    *out << machine.name;
}

class WindowFontsTest : public testing::TestWithParam<Machine>
{
};

TEST_P(WindowFontsTest, takesTheFirstFaceThatDrawsTheWindowAsLaidOut)
{
    const Machine& machine = GetParam();
    const QString chosen = windowfonts::chooseFamily(machine.installed, [&](const QString& face) {
        return machine.outlineFaces.contains(face, Qt::CaseInsensitive);
    });
    EXPECT_EQ(chosen.toStdString(), machine.chosen) << machine.what;
}

const QString ms = QStringLiteral("MS Sans Serif");
const QString microsoft = QStringLiteral("Microsoft Sans Serif");
const QString liberation = QStringLiteral("Liberation Sans");

INSTANTIATE_TEST_SUITE_P(
    Machines, WindowFontsTest,
    testing::Values(Machine{"windows",
                            "Windows: the bitmap face and its outline successor",
                            {ms, microsoft, liberation},
                            {microsoft, liberation},
                            "Microsoft Sans Serif"},
                    Machine{"outline",
                            "an outline MS Sans Serif",
                            {liberation, "ms sans serif"},
                            {"ms sans serif"},
                            "MS Sans Serif"},
                    Machine{"wine",
                            "Wine's own bitmap face, with Linux fonts",
                            {ms, liberation},
                            {liberation},
                            "Liberation Sans"},
                    Machine{"debian",
                            "Debian with Liberation",
                            {"DejaVu Sans", liberation},
                            {"DejaVu Sans", liberation},
                            "Liberation Sans"},
                    Machine{"neither", "neither", {"DejaVu Sans"}, {"DejaVu Sans"}, "Sans Serif"}),
    [](const testing::TestParamInfo<Machine>& info) { return std::string(info.param.name); });

} // namespace
