// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleText.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

QString slice(const QString& text, int startOffset, int endOffset)
{
    const int size = static_cast<int>(text.size());
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = endOffset < 0 ? size : std::clamp(endOffset, startOffset, size);
    return text.mid(startOffset, endOffset - startOffset);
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

QRect ShownText::characterRect(int offset) const
{
    const QString value = shownText();
    if (offset < 0 || offset >= value.size())
        return {};
    const QFontMetrics metrics(textWidget()->font());
    const QPoint topLeft = textWidget()->mapToGlobal(
        textOrigin() + QPoint(metrics.horizontalAdvance(value.left(offset)), 0));
    return {topLeft, QSize(metrics.horizontalAdvance(value.at(offset)), metrics.height())};
}

int ShownText::offsetAtPoint(const QPoint& point) const
{
    const QString value = shownText();
    const QPoint local = textWidget()->mapFromGlobal(point) - textOrigin();
    const QFontMetrics metrics(textWidget()->font());
    if (local.y() < 0 || local.y() >= metrics.height() || local.x() < 0)
        return -1;
    for (int offset = 0; offset < value.size(); ++offset) {
        if (local.x() < metrics.horizontalAdvance(value.left(offset + 1)))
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
