// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleText.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QVariant>
#include <QWidget>
#include <algorithm>

QString slice(const QString& text, int startOffset, int endOffset)
{
    const int size = static_cast<int>(text.size());
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = endOffset < 0 ? size : std::clamp(endOffset, startOffset, size);
    return text.mid(startOffset, endOffset - startOffset);
}

namespace {

// Where the pieces of `text` of the kind `boundary` begin and end, in order: its start, its end,
// and between them every edge of a character, the start or end of each word or sentence, or the
// start of each line. (The pieces between words and sentences are pieces too: the blanks between
// two words are read as one.)
QList<int> pieceEdges(const QString& text, QAccessible::TextBoundaryType boundary)
{
    const int size = static_cast<int>(text.size());
    QList<int> edges{0};
    const auto finderType = [boundary] {
        switch (boundary) {
        case QAccessible::CharBoundary:
            return QTextBoundaryFinder::Grapheme;
        case QAccessible::WordBoundary:
            return QTextBoundaryFinder::Word;
        default:
            return QTextBoundaryFinder::Sentence;
        }
    };
    switch (boundary) {
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        QTextBoundaryFinder finder(finderType(), text);
        for (int at = finder.toNextBoundary(); at > 0 && at < size; at = finder.toNextBoundary()) {
            if (boundary == QAccessible::CharBoundary ||
                finder.boundaryReasons() &
                    (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
                edges << at;
        }
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        for (int at = 0; at < size - 1; ++at) {
            if (text.at(at) == QLatin1Char('\n'))
                edges << at + 1;
        }
        break;
    case QAccessible::NoBoundary:
        break;
    }
    if (size > 0)
        edges << size;
    return edges;
}

} // namespace

QString textPiece(const QString& text, Around where, int offset,
                  QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset)
{
    *startOffset = -1;
    *endOffset = -1;
    const int size = static_cast<int>(text.size());
    if (offset == -1)
        offset = size;
    if (size == 0 || offset < 0 || offset > size)
        return {};
    const QList<int> edges = pieceEdges(text, boundary);
    // The last edge at or before `offset`, and the first after it.
    const auto after = std::upper_bound(edges.begin(), edges.end(), offset);
    const auto atOrBefore = after - 1;
    qsizetype start = -1;
    switch (where) {
    case Around::At:
        if (offset < size)
            start = atOrBefore - edges.begin();
        // At the end of the text, the line or whole text that ends there.
        else if (boundary == QAccessible::LineBoundary ||
                 boundary == QAccessible::ParagraphBoundary || boundary == QAccessible::NoBoundary)
            start = edges.size() - 2;
        break;
    case Around::Before:
        if (atOrBefore != edges.begin())
            start = atOrBefore - edges.begin() - 1;
        break;
    case Around::After:
        if (after != edges.end() && after + 1 != edges.end())
            start = after - edges.begin();
        break;
    }
    if (start < 0)
        return {};
    *startOffset = edges.at(start);
    *endOffset = edges.at(start + 1);
    return text.mid(*startOffset, *endOffset - *startOffset);
}

QRect shownPart(const QWidget* widget, const QRect& box)
{
    const QWidget* window = widget->window();
    QRect shown = box.translated(widget->mapTo(window, QPoint(0, 0)));
    for (const QWidget* in = widget; in != window; in = in->parentWidget())
        shown &= QRect(in->mapTo(window, QPoint(0, 0)), in->size());
    shown &= window->rect();
    return shown.isEmpty() ? QRect() : QRect(window->mapToGlobal(shown.topLeft()), shown.size());
}

namespace {

// Where a line edit shows its text, as it draws it: the contents its style gives it less its text
// margins, outside which nothing of the text is drawn.
QRect textArea(const QLineEdit* field)
{
    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.rect = field->contentsRect();
    frame.lineWidth = field->hasFrame()
                          ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field)
                          : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        frame.state |= QStyle::State_ReadOnly;
    return field->style()
        ->subElementRect(QStyle::SE_LineEditContents, &frame, field)
        .marginsRemoved(field->textMargins());
}

// The box of the character at `offset` in the field's own coordinates, shown or not; at the end of
// the text, where the caret stands after the last character, a box one pixel wide.
QRect drawnLineEditCharacter(const QLineEdit* field, int offset)
{
    const QString value = field->text();
    if (offset < 0 || offset > value.size())
        return {};
    // The caret stands in the middle of the box the field gives for it.
    const QRectF caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const QFontMetrics metrics(field->font());
    const int x = qRound(caret.center().x()) + metrics.horizontalAdvance(value.left(offset)) -
                  metrics.horizontalAdvance(value.left(field->cursorPosition()));
    const int width = offset < value.size() ? metrics.horizontalAdvance(value.at(offset)) : 1;
    return {x, qRound(caret.y()), width, qRound(caret.height())};
}

} // namespace

QRect lineEditCharacterRect(const QLineEdit* field, int offset)
{
    const QRect drawn = drawnLineEditCharacter(field, offset);
    if (drawn.isEmpty())
        return {};
    return shownPart(field, drawn & textArea(field));
}

int lineEditOffsetAt(const QLineEdit* field, const QPoint& point)
{
    const int count = static_cast<int>(field->text().size());
    for (int offset = 0; offset < count; ++offset) {
        if (lineEditCharacterRect(field, offset).contains(point))
            return offset;
    }
    return -1;
}

void ShownText::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ShownText::text(int startOffset, int endOffset) const
{
    return slice(shownText(), startOffset, endOffset);
}

int ShownText::characterCount() const
{
    return static_cast<int>(shownText().size());
}

QString ShownText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                int* startOffset, int* endOffset) const
{
    return textPiece(shownText(), Around::At, offset, boundary, startOffset, endOffset);
}

QString ShownText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                    int* startOffset, int* endOffset) const
{
    return textPiece(shownText(), Around::Before, offset, boundary, startOffset, endOffset);
}

QString ShownText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                   int* startOffset, int* endOffset) const
{
    return textPiece(shownText(), Around::After, offset, boundary, startOffset, endOffset);
}

QRect ShownText::drawnCharacterRect(int offset) const
{
    const QString value = shownText();
    if (offset < 0 || offset >= value.size())
        return {};
    const QFontMetrics metrics(textWidget()->font());
    return {textOrigin() + QPoint(metrics.horizontalAdvance(value.left(offset)), 0),
            QSize(metrics.horizontalAdvance(value.at(offset)), metrics.height())};
}

QRect ShownText::characterRect(int offset) const
{
    return shownPart(textWidget(), drawnCharacterRect(offset));
}

int ShownText::offsetAtPoint(const QPoint& point) const
{
    const int count = characterCount();
    for (int offset = 0; offset < count; ++offset) {
        if (characterRect(offset).contains(point))
            return offset;
    }
    return -1;
}

QString ShownText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
