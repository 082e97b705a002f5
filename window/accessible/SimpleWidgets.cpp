// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SimpleWidgets.h"

#include "SearchAnnouncer.h"
#include "ValueLabel.h"
#include "ValueRows.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

bool shownCutOff(const ValueLabel& label)
{
    return !label.caption().isEmpty() && label.isCutOff();
}

// --- the rows ---

RowAccessible::RowAccessible(QWidget* row) : QAccessibleWidget(row, QAccessible::StaticText) {}

QAccessibleInterface* RowAccessible::parent() const
{
    if (QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(ValueRows::of(widget())))
        return rows;
    return QAccessibleWidget::parent();
}

QAccessible::State RowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    if (const ValueRows* rows = ValueRows::of(widget()))
        state.offscreen = !rows->shown();
    return state;
}

CaptionAccessible::CaptionAccessible(QLabel* caption) : RowAccessible(caption) {}

QString CaptionAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(which);
}

ValueAccessible::ValueAccessible(ValueLabel* label) : RowAccessible(label) {}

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
    if (which == QAccessible::Name && shownCutOff(*label()))
        return QAccessibleWidget::text(which) + QStringLiteral(", testo tagliato");
    if (which == QAccessible::Description && shownCutOff(*label()))
        return QStringLiteral("Testo tagliato: qui si legge intero");
    return QAccessibleWidget::text(which);
}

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

// --- the field beneath the name field ---

CoveredFieldAccessible::CoveredFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

void* CoveredFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CoveredFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.offscreen = true;
    state.selectableText = true;
    state.readOnly = field()->isReadOnly();
    state.editable = !field()->isReadOnly();
    return state;
}

QString CoveredFieldAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(which);
}

void CoveredFieldAccessible::setText(QAccessible::Text which, const QString& text)
{
    if (which == QAccessible::Value && !field()->isReadOnly())
        field()->setText(text);
}

QString CoveredFieldAccessible::text(int startOffset, int endOffset) const
{
    return slice(field()->text(), startOffset, endOffset);
}

int CoveredFieldAccessible::characterCount() const
{
    return static_cast<int>(field()->text().size());
}

int CoveredFieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void CoveredFieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

int CoveredFieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void CoveredFieldAccessible::selection(int index, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    if (index != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
}

void CoveredFieldAccessible::setSelection(int index, int startOffset, int endOffset)
{
    if (index == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

void CoveredFieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void CoveredFieldAccessible::removeSelection(int index)
{
    if (index == 0)
        field()->deselect();
}

QRect CoveredFieldAccessible::characterRect(int offset) const
{
    const QString value = field()->text();
    if (offset < 0 || offset >= value.size())
        return {};
    // The caret stands in the middle of the box the field gives for it.
    const QRectF caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const QFontMetrics metrics(field()->font());
    const int x = qRound(caret.center().x()) + metrics.horizontalAdvance(value.left(offset)) -
                  metrics.horizontalAdvance(value.left(field()->cursorPosition()));
    return {field()->mapToGlobal(QPoint(x, qRound(caret.y()))),
            QSize(metrics.horizontalAdvance(value.at(offset)), qRound(caret.height()))};
}

int CoveredFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point))
            return offset;
    }
    return -1;
}

QString CoveredFieldAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void CoveredFieldAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void CoveredFieldAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void CoveredFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (field()->isReadOnly())
        return;
    QString changed = field()->text();
    const int size = static_cast<int>(changed.size());
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = std::clamp(endOffset, startOffset, size);
    changed.replace(startOffset, endOffset - startOffset, text);
    field()->setText(changed);
    field()->setCursorPosition(startOffset + static_cast<int>(text.size()));
}

QLineEdit* CoveredFieldAccessible::field() const
{
    return static_cast<QLineEdit*>(widget());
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
    return {};
}

QAccessible::State AnnouncerAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

QRect AnnouncerAccessible::rect() const
{
    const QWidget* window = announcer()->window();
    return {window->mapToGlobal(QPoint(0, 0)), QSize(0, 0)};
}

const SearchAnnouncer* AnnouncerAccessible::announcer() const
{
    return static_cast<const SearchAnnouncer*>(widget());
}
