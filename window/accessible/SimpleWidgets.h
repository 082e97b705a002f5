// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AccessibleText.h"

#include <QAccessibleWidget>

class QLabel;
class QLineEdit;
class SearchAnnouncer;
class ValueLabel;

// The interfaces of the window's simple controls: the rows below the blue line (captions and
// values), the field beneath the name field, and the notification of what a search found.

// A value cut off on the screen: one that shows something, and more than its room holds. (An
// empty label keeps the mark of the value it held last.)
bool shownCutOff(const ValueLabel& label);

// A caption or a value: read-only text whose parent in the tree is the group of rows, not the
// window, and which is off the screen while the group is out of the tree. (Once the group has
// gone, as the window is destroyed, it answers as a child of the window.)
class RowAccessible : public QAccessibleWidget
{
public:
    explicit RowAccessible(QWidget* row);

    QAccessibleInterface* parent() const override;
    QAccessible::State state() const override;
    // As much of the row as the window shows: a value runs on past the window's edge, where
    // nothing of it is drawn.
    QRect rect() const override;
};

// A caption beside a value, read by its name as Qt's own interface for a label does: a name that
// says that the value beside it is cut off, where it is.
class CaptionAccessible : public RowAccessible
{
public:
    explicit CaptionAccessible(QLabel* caption);

    QString text(QAccessible::Text which) const override;
};

// A value label: read-only text named after its caption, in the group of rows. While the window
// is collapsed it lies outside the window and is reported off the screen. No change of "showing"
// is told: Qt's bridge clears both "showing" and "visible" for an object off the screen but can
// tell only "showing" again, and a screen reader that kept the states it read while the window was
// collapsed would never read the value again. None reads them then, since the group is out of the
// window's tree; the change told is the group's, and the combo box whose focus collapsed the
// window says so.
class ValueAccessible : public RowAccessible, public ShownText
{
public:
    explicit ValueAccessible(ValueLabel* label);

    void* interface_cast(QAccessible::InterfaceType type) override;

    // The name says that the value is cut off, as what is read of the object under review does
    // wherever it is met; the description says where the whole of it is.
    QString text(QAccessible::Text which) const override;
    using ShownText::text;

    // The colour of the text, in the form Qt hands on to AT-SPI as "fg-color".
    QString attributes(int, int* startOffset, int* endOffset) const override;

protected:
    QString shownText() const override;
    const QWidget* textWidget() const override { return widget(); }

private:
    const ValueLabel* label() const;
};

// A field of one line of text: the two edit fields of the combo boxes, and the field beneath the
// name field. Qt's own interface for a line edit is private, so this one is written over
// QLineEdit's functions: its text, caret and selection, edits with offsets held to the text, the
// pieces of the text a screen reader asks for, and the boxes of its characters where the field
// draws them.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text which, const QString& text) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    // -2, as an offset, stands for the caret.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int index, int* startOffset, int* endOffset) const override;
    void setSelection(int index, int startOffset, int endOffset) override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int index) override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QLineEdit* field() const;

private:
    // An offset held to the text.
    int heldToText(int offset) const;
    // `offset`, or the caret's for -2.
    int caretFor(int offset) const;
};

// NomeT, the field that takes the keys typed at start-up and holds what "Trova" looks up, lies
// wholly beneath the name field. It is reported off the screen, so that a screen reader that
// reviews the window line by line reads there the name field a sighted user sees, not the text
// beneath it; a screen reader still speaks it as the focus comes to it, and its text and caret as
// the user types, since it has the focus. Its characters keep their places beneath the name
// field, where a magnifier that follows the caret looks.
class CoveredFieldAccessible : public LineEditAccessible
{
public:
    explicit CoveredFieldAccessible(QLineEdit* field);

    QAccessible::State state() const override;
};

// The notification of what a search found: its message as the name, the values as the
// description. It is in the tree for as long as the window lives, showing no place on it.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(SearchAnnouncer* announcer);

    QString text(QAccessible::Text which) const override;
    QAccessible::State state() const override;
    QRect rect() const override;

private:
    const SearchAnnouncer* announcer() const;
};
