// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SimpleWidgets.h"

#include "SearchAnnouncer.h"
#include "ValueLabel.h"
#include "ValueRows.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

// Answers accessibility queries for rows, line edits and the search notification by reading the
// widget at the time of the query, with no copy of its text or state kept. Row interfaces reach
// their group through ValueRows::of, which supplies both their parent and whether they are off the
// screen. Line edit queries pass their offsets through heldToText or caretFor, and the editing
// calls meet in replaceText, which writes to the field. The covered field and the notification
// change what is reported of their state.
bool shownCutOff(const ValueLabel& label)
{
    return !label.caption().isEmpty() && label.isCutOff();
}

// --- the rows ---

RowAccessible::RowAccessible(QWidget* row) : QAccessibleWidget(row, QAccessible::StaticText) {}

QAccessibleInterface* RowAccessible::parent() const
{
    // The group can be missing, in which case the query on a null object gives null and the row
    // falls through to the window as its parent.
    if (QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(ValueRows::of(widget())))
        return rows;
    return QAccessibleWidget::parent();
}

QAccessible::State RowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    // Without a group the base class's answer for offscreen stands, so the null check must stay.
    if (const ValueRows* rows = ValueRows::of(widget()))
        state.offscreen = !rows->shown();
    return state;
}

QRect RowAccessible::rect() const
{
    return shownPart(widget(), widget()->rect());
}

CaptionAccessible::CaptionAccessible(QLabel* caption) : RowAccessible(caption) {}

QString CaptionAccessible::text(QAccessible::Text which) const
{
    // An accessible name set on the label wins; the label's own text serves when that name is
    // empty.
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(which);
}

ValueAccessible::ValueAccessible(ValueLabel* label) : RowAccessible(label) {}

// The cast to the exact base matters: the caller gets a bare void pointer, and with several base
// classes the text interface need not start at the object's own address.
void* ValueAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ValueAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Value)
        return shownText();
    // The suffix is added at query time, so a name "Peso" reads "Peso, testo tagliato" while the
    // value is cut off and "Peso" again once it fits.
    if (which == QAccessible::Name && shownCutOff(*label()))
        return QAccessibleWidget::text(which) + QStringLiteral(", testo tagliato");
    if (which == QAccessible::Description && shownCutOff(*label()))
        return QStringLiteral("Testo tagliato: qui si legge intero");
    return QAccessibleWidget::text(which);
}

// One colour covers the whole text, so the offset asked for is ignored and the run reported goes
// from 0 to the character count.
QString ValueAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    const QColor colour = label()->palette().color(QPalette::WindowText);
    return QStringLiteral("color:rgb(%1,%2,%3);")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

QString ValueAccessible::shownText() const
{
    return label()->caption();
}

const ValueLabel* ValueAccessible::label() const
{
    return static_cast<const ValueLabel*>(widget());
}

// --- the line edits ---

LineEditAccessible::LineEditAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// readOnly and editable are set from the same flag as opposites, so that a client never sees both
// or neither.
QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    return state;
}

QString LineEditAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(which);
}

void LineEditAccessible::setText(QAccessible::Text which, const QString& text)
{
    // QLineEdit::setText changes even a read-only field, which bars just the user's typing, so the
    // check has to be made here.
    if (which == QAccessible::Value && !field()->isReadOnly())
        field()->setText(text);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    return slice(field()->text(), startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(field()->text().size());
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* startOffset, int* endOffset) const
{
    return textPiece(field()->text(), Around::At, caretFor(offset), boundary, startOffset,
                     endOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* startOffset, int* endOffset) const
{
    return textPiece(field()->text(), Around::Before, caretFor(offset), boundary, startOffset,
                     endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* startOffset, int* endOffset) const
{
    return textPiece(field()->text(), Around::After, caretFor(offset), boundary, startOffset,
                     endOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(heldToText(position));
}

int LineEditAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

// Both offsets are zeroed first, so an unknown index or a field with nothing selected gives the
// empty range 0 to 0. Three characters selected from offset 2 give 2 to 5, the end being
// exclusive.
void LineEditAccessible::selection(int index, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    if (index != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
}

void LineEditAccessible::setSelection(int index, int startOffset, int endOffset)
{
    if (index != 0)
        return;
    // Both ends are held to the text before the length is taken. With five characters, 8 to 3
    // becomes start 5 and length -2, which QLineEdit selects backwards, leaving the caret at 3.
    const int start = heldToText(startOffset);
    field()->setSelection(start, heldToText(endOffset) - start);
}

// A QLineEdit holds a single selection, so adding one replaces the one there.
void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int index)
{
    if (index == 0)
        field()->deselect();
}

QRect LineEditAccessible::characterRect(int offset) const
{
    return lineEditCharacterRect(field(), offset);
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return lineEditOffsetAt(field(), point);
}

// The field scrolls to show its caret: it goes to the end of the piece, then to its start.
void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    field()->setCursorPosition(heldToText(endIndex));
    field()->setCursorPosition(heldToText(startIndex));
}

QString LineEditAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

// Deleting and inserting both end here: a deletion has an empty replacement, an insertion an empty
// range. An end before the start is raised to it, so replacing 4 to 2 in "abcde" with "X" inserts,
// giving "abcdXe" with the caret at 5.
void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (field()->isReadOnly())
        return;
    QString changed = field()->text();
    startOffset = heldToText(startOffset);
    endOffset = std::max(heldToText(endOffset), startOffset);
    changed.replace(startOffset, endOffset - startOffset, text);
    field()->setText(changed);
    // This must follow setText, which moves the caret to the end of the text.
    field()->setCursorPosition(startOffset + static_cast<int>(text.size()));
}

QLineEdit* LineEditAccessible::field() const
{
    return static_cast<QLineEdit*>(widget());
}

// The length itself is a valid result, as the caret may stand after the last character: with five
// characters, -3 gives 0 and 9 gives 5.
int LineEditAccessible::heldToText(int offset) const
{
    return std::clamp(offset, 0, characterCount());
}

// Offsets other than -2 pass through unchanged, not held to the text as heldToText would do.
int LineEditAccessible::caretFor(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

CoveredFieldAccessible::CoveredFieldAccessible(QLineEdit* field) : LineEditAccessible(field) {}

QAccessible::State CoveredFieldAccessible::state() const
{
    QAccessible::State state = LineEditAccessible::state();
    state.offscreen = true;
    return state;
}

// --- the notification ---

AnnouncerAccessible::AnnouncerAccessible(SearchAnnouncer* announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification)
{
}

QString AnnouncerAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Name)
        return announcer()->message();
    if (which == QAccessible::Description)
        return announcer()->details();
    // Other kinds of text, the value among them, come back empty.
    return {};
}

QAccessible::State AnnouncerAccessible::state() const
{
    // Starts from an empty state rather than the base class's, which would mark the notification
    // invisible because its widget is hidden.
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

// An empty rectangle at the window's top left corner, in screen coordinates as accessible
// interfaces must report them.
QRect AnnouncerAccessible::rect() const
{
    const QWidget* window = announcer()->window();
    return {window->mapToGlobal(QPoint(0, 0)), QSize(0, 0)};
}

const SearchAnnouncer* AnnouncerAccessible::announcer() const
{
    return static_cast<const SearchAnnouncer*>(widget());
}
