// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SessionWindow.h"

#include "Form1.h"
#include "SeededRandom.h"
#include "WindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace {

// Keeps the order Label1 to Label7 and appends null for a caption that is not found, so the
// positions stay true and isComplete() can see the gap.
QList<QLabel*> captionLabels(const Form1& form)
{
    QList<QLabel*> labels;
    for (int n = 1; n <= 7; ++n)
        labels.append(windowtest::control<QLabel>(form, QStringLiteral("Label%1").arg(n)));
    return labels;
}

ValueLabels valueLabels(const Form1& form)
{
    ValueLabels labels{};
    for (int k = 0; k < int(labels.size()); ++k)
        labels[k] = windowtest::valueLabel(form, k);
    return labels;
}

} // namespace

// Looks every control up once and checks nothing here. Ask isComplete() before the other methods,
// which use the pointers unchecked.
SessionWindow::SessionWindow(Form1& window)
    : form(window), Combo2(windowtest::control<QComboBox>(window, QStringLiteral("Combo2"))),
      NomeT(windowtest::control<QLineEdit>(window, QStringLiteral("NomeT"))),
      Combo1(windowtest::control<QComboBox>(window, QStringLiteral("Combo1"))),
      Command1(windowtest::control<QPushButton>(window, QStringLiteral("Command1"))),
      Line1(windowtest::control(window, QStringLiteral("Line1"))), labels(captionLabels(window)),
      tabe(valueLabels(window))
{
}

// Also asks for the edit fields of both combo boxes, which a combo box has only while it is
// editable; nameOf() compares against them.
bool SessionWindow::isComplete() const
{
    const auto found = [](const QWidget* w) { return w != nullptr; };
    return Combo2 && Combo2->lineEdit() && NomeT && Combo1 && Combo1->lineEdit() && Command1 &&
           Line1 && std::all_of(labels.begin(), labels.end(), found) &&
           std::all_of(tabe.begin(), tabe.end(), found);
}

QWindow* SessionWindow::handle() const
{
    return form.windowHandle();
}

WindowSnapshot SessionWindow::snapshot() const
{
    // The focus is stored as Qt reports it, so it may be null or a part of a combo box;
    // focusOwner() maps it to the control.
    return {QApplication::focusWidget(), NomeT->text(), Combo2->currentText(),
            Combo1->currentText()};
}

// Null and widgets outside both combo boxes come back unchanged. isAncestorOf() stops at window
// borders, so a widget in an open drop-down list, a window of its own, is not mapped to its combo
// box.
QWidget* SessionWindow::focusOwner(QWidget* widget) const
{
    for (QComboBox* combo : {Combo1, Combo2}) {
        if (widget && (widget == combo || combo->isAncestorOf(widget)))
            return combo;
    }
    return widget;
}

int SessionWindow::valueIndexOf(const QObject* widget) const
{
    for (int k = 0; k < int(tabe.size()); ++k) {
        if (widget == tabe[k])
            return k;
    }
    return -1;
}

QString SessionWindow::nameOf(const QWidget* widget) const
{
    if (!widget || widget == &form)
        return QStringLiteral("the window");
    // An edit field's parent is its combo box, not the form, so without these two checks it would
    // be named by its class.
    if (widget == Combo2->lineEdit())
        return QStringLiteral("Combo2's field");
    if (widget == Combo1->lineEdit())
        return QStringLiteral("Combo1's field");
    if (widget == Command1)
        return QStringLiteral("Trova");
    // The other controls by their object names; anything else, such as a part of a combo box,
    // by its class.
    if (widget->parentWidget() == &form && !widget->objectName().isEmpty())
        return widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className());
}

bool SessionWindow::pointOn(QWidget* target, SeededRandom& random, QPoint* at) const
{
    QRect place(target->mapTo(&form, QPoint(0, 0)), target->size());
    // Cuts off what lies outside the client area. In the collapsed window, 32 pixels high, a
    // control that starts at y = 40 leaves an empty rectangle, and the answer is false before any
    // random number is drawn.
    place &= form.rect();
    if (place.isEmpty() || !target->isVisible())
        return false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QPoint point(random.between(place.left(), place.right()),
                           random.between(place.top(), place.bottom()));
        // childAt() gives the innermost child, such as a combo box's edit field, so descendants of
        // the target count as hits too.
        QWidget* under = form.childAt(point);
        if (under && (under == target || target->isAncestorOf(under))) {
            *at = point;
            return true;
        }
    }
    return false;
}

QPoint SessionWindow::anywhere(SeededRandom& random) const
{
    return {random.below(form.width()), random.below(form.height())};
}

QPoint SessionWindow::arrowOf(QComboBox* combo) const
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // initFrom() fills in only what all widgets share; the style needs this flag to place the
    // arrow as on an editable box.
    option.editable = true;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    // The style answers in the combo box's coordinates, while clicks are aimed in the form's.
    return combo->mapTo(&form, arrow.center());
}

bool SessionWindow::isCollapsed() const
{
    return windowtest::isCollapsed(form);
}

bool SessionWindow::isExpanded() const
{
    return windowtest::isExpanded(form);
}
