// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleTextInterface>
#include <QPoint>
#include <QString>

class QWidget;

// What the text interfaces of the window share.

// The characters of `text` from `startOffset` to `endOffset`, or to its end for an `endOffset`
// of -1, as assistive technology asks for them.
QString slice(const QString& text, int startOffset, int endOffset);

// One line of read-only text as a widget shows it, with no caret and no selection: what a screen
// reader reads of it, and the boxes of its characters, by which one that reviews the window line
// by line finds the text on the screen.
class ShownText : public QAccessibleTextInterface
{
public:
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    QString attributes(int, int* startOffset, int* endOffset) const override;

protected:
    virtual QString shownText() const = 0;
    // The widget that draws the text, and where in it the text starts.
    virtual const QWidget* textWidget() const = 0;
    virtual QPoint textOrigin() const { return {}; }
};
