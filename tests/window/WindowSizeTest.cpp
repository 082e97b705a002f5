// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window-size layer: outer sizes in twips to the client size Qt is given.

#include "WindowSize.h"

#include <QTest>

using windowsize::CollapsedHeight;
using windowsize::ExpandedHeight;
using windowsize::FormWidth;

class WindowSizeTest : public QObject
{
    Q_OBJECT

private slots:
    void clientForOuter_data();
    void clientForOuter();
    void nominalOuterSizeRoundTrip();
    void aValueHasTheRoomFromItsColumnToTheMargin();
};

void WindowSizeTest::clientForOuter_data()
{
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("outerHeight");
    QTest::addColumn<QSize>("client");

    // The two sizes the program sets: the strip above Line1, and the whole client area.
    QTest::newRow("collapsed") << FormWidth << CollapsedHeight << QSize(293, 32);
    QTest::newRow("expanded") << FormWidth << ExpandedHeight << QSize(293, 139);
    // Sizes that are no whole number of pixels round to the nearest.
    QTest::newRow("rounds down") << FormWidth + 7 << CollapsedHeight + 7 << QSize(293, 32);
    QTest::newRow("rounds up") << FormWidth + 8 << CollapsedHeight + 8 << QSize(294, 33);
    // Nothing but the frame, or less: no client area at all.
    QTest::newRow("frame only") << 90 << 480 << QSize(0, 0);
    QTest::newRow("smaller than the frame") << 30 << 100 << QSize(0, 0);
}

void WindowSizeTest::clientForOuter()
{
    QFETCH(int, outerWidth);
    QFETCH(int, outerHeight);
    QFETCH(QSize, client);
    QCOMPARE(windowsize::clientWidthForOuter(outerWidth), client.width());
    QCOMPARE(windowsize::clientHeightForOuter(outerHeight), client.height());
}

void WindowSizeTest::nominalOuterSizeRoundTrip()
{
    // The laid-out frame around the collapsed and the expanded client gives back the outer sizes.
    QCOMPARE(windowsize::nominalOuterSize(QSize(293, 32)),
             QSize(FormWidth / 15, CollapsedHeight / 15));
    QCOMPARE(windowsize::nominalOuterSize(QSize(293, 139)),
             QSize(FormWidth / 15, ExpandedHeight / 15));
}

void WindowSizeTest::aValueHasTheRoomFromItsColumnToTheMargin()
{
    // The client area is 4395 twips wide; a value from 1440 may reach 60 short of its edge.
    QCOMPARE(windowsize::ClientWidth, 4395);
    QCOMPARE(windowsize::OverflowWidth, 2895);
}

QTEST_APPLESS_MAIN(WindowSizeTest)
#include "WindowSizeTest.moc"
