// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleTextInterface>
#include <QPoint>
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

// What the text interfaces of the window share: the pieces of a text a screen reader asks for,
// and the boxes of the characters where the window draws them.

// The characters of `text` from `startOffset` to `endOffset`, or to its end for an `endOffset`
// of -1, as assistive technology asks for them.
QString slice(const QString& text, int startOffset, int endOffset);

// The piece of `text` of the kind `boundary` (a character, word, sentence or line, or the whole)
// at, before or after `offset`, with its start and end; -1 stands for the text's length. Where
// there is no such piece (an empty text, an offset outside the text, nothing before the first
// piece or after the last) the answer is empty, from -1 to -1, as Qt answers there. Every answer
// comes at once, whatever the offset.
enum class Around
{
    At,
    Before,
    After
};
QString textPiece(const QString& text, Around where, int offset,
                  QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset);

// The part of `box` (in `widget`'s coordinates) that the window shows, in screen coordinates:
// within the widget and every widget it lies in, up to its window. Empty where nothing of it
// shows.
QRect shownPart(const QWidget* widget, const QRect& box);

// The box on the screen of the character at `offset` of a line edit, where the field draws it:
// measured from its caret, so that its frame, margins and scrolling are all in; empty for an
// offset outside its text and for a character scrolled out of its view. The end of the text has
// the caret's place there, one pixel wide, which a magnifier that follows the caret asks for as
// the user types.
QRect lineEditCharacterRect(const QLineEdit* field, int offset);

// The offset of the character a line edit shows at `point` (screen coordinates), or -1.
int lineEditOffsetAt(const QLineEdit* field, const QPoint& point);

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
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    // Where the widget draws each character, as much of it as the window shows.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    QString attributes(int, int* startOffset, int* endOffset) const override;

protected:
    virtual QString shownText() const = 0;
    // The widget that draws the text, and where in it the text starts.
    virtual const QWidget* textWidget() const = 0;
    virtual QPoint textOrigin() const { return {}; }
    // The box of a character in the widget, whether it shows or not.
    virtual QRect drawnCharacterRect(int offset) const;
};
