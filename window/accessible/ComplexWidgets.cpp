// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ComplexWidgets.h"

#include "DescribedWindow.h"
#include "SearchAnnouncer.h"
#include "ValueRows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

// --- the window ---

WindowAccessible::WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window)
{
}

// The list is made anew at every call, so the count, the indexes and the children agree only as
// long as no widget is shown, hidden or restacked between the calls.
int WindowAccessible::childCount() const
{
    return static_cast<int>(shownChildren().size());
}

QAccessibleInterface* WindowAccessible::child(int index) const
{
    const QList<QObject*> children = shownChildren();
    // An index may come from an earlier, longer list: a child hidden since then leaves it past the
    // end.
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

// Looks in the same list that child() reads, so the two stay each other's inverse. A single value
// row gives -1 here: its place is in the group.
int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object())
        return -1;
    return static_cast<int>(shownChildren().indexOf(child->object()));
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const
{
    const QWidget* form = widget();
    // QWidget::childAt() gives the innermost widget, such as the edit field inside a combo box, so
    // the loop climbs to the one directly in the window. A point on no child leaves null, which
    // the later checks let through.
    QObject* at = form->childAt(form->mapFromGlobal(QPoint(x, y)));
    while (at && at->parent() != form)
        at = at->parent();
    if (at && ValueRows::of(at))
        at = ValueRows::of(at);
    // Only what the list holds may be answered, or a point would lead to a child for which
    // indexOfChild() says -1.
    if (!at || !shownChildren().contains(at))
        return nullptr;
    return QAccessible::queryAccessibleInterface(at);
}

// Follows the order of the window's QObject children, which raising or lowering a widget changes.
QList<QObject*> WindowAccessible::shownChildren() const
{
    const QWidget* form = widget();
    ValueRows* const rows = ValueRows::of(form);
    QList<QObject*> shown;
    for (QObject* object : form->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() ||
            DescribedWindow::isA(child, DescribedWindow::Kind::Decoration))
            continue;
        // The first row met stands for all: children A, row, row, B give A, group, B. With the
        // group not shown its rows are still passed over, so none turns up as a child of the
        // window itself.
        if (rows && ValueRows::of(child) == rows) {
            if (rows->shown() && !shown.contains(rows))
                shown.append(rows);
            continue;
        }
        // isHidden() asks about the widget itself, where isVisible() would also say no for every
        // child of a window that is not showing. The announcer counts even while hidden.
        if (!child->isHidden() || qobject_cast<SearchAnnouncer*>(child))
            shown.append(child);
    }
    return shown;
}

// --- the group of value rows ---

ValueRowsAccessible::ValueRowsAccessible(ValueRows* rows) : QAccessibleObject(rows) {}

QAccessible::State ValueRowsAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    state.offscreen = !rows()->shown();
    return state;
}

QRect ValueRowsAccessible::rect() const
{
    // Starts null, which a union ignores. Parts of 200x20 at (10,100) and (10,130) join to 200x50
    // at (10,100), the gap between them included.
    QRect place;
    for (const QWidget* member : rows()->members())
        place |= shownPart(member, member->rect());
    return place;
}

QAccessibleInterface* ValueRowsAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(rows()->parent());
}

// Counts every member, whether it shows or not; state() tells when the group is not shown.
int ValueRowsAccessible::childCount() const
{
    return static_cast<int>(rows()->members().size());
}

QAccessibleInterface* ValueRowsAccessible::child(int index) const
{
    const QList<QWidget*>& members = rows()->members();
    if (index < 0 || index >= members.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(members.at(index));
}

int ValueRowsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The list holds QWidget pointers, so the type is made sure of before the cast.
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return static_cast<int>(rows()->members().indexOf(static_cast<QWidget*>(child->object())));
}

QAccessibleInterface* ValueRowsAccessible::childAt(int x, int y) const
{
    for (QWidget* member : rows()->members()) {
        // Tests the part on the screen, so a row scrolled or clipped away is not hit, and a point
        // in the gap between two rows finds none.
        if (shownPart(member, member->rect()).contains(x, y))
            return QAccessible::queryAccessibleInterface(member);
    }
    return nullptr;
}

ValueRows* ValueRowsAccessible::rows() const
{
    // The constructor takes nothing but a ValueRows, which makes the cast hold. object() turns
    // null once the rows are destroyed, so the methods here count on a valid interface.
    return static_cast<ValueRows*>(object());
}

// --- the combo boxes ---

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
void* ComboAttributes::cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::AttributesInterface
               ? static_cast<QAccessibleAttributesInterface*>(this)
               : nullptr;
}

QList<QAccessible::Attribute> ComboAttributes::attributeKeys() const
{
    return {QAccessible::Attribute::Custom};
}

QVariant ComboAttributes::attributeValue(QAccessible::Attribute key) const
{
    if (key != QAccessible::Attribute::Custom)
        return {};
    const QString text = m_combo->currentText();
    // Looked up by text, since what is typed in an editable combo box need not be its current
    // item. The third item is row 2 and gives "3"; no match is -1 and gives "0"; of equal items
    // the first counts.
    const int row = m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return QVariant::fromValue(
        QHash<QString, QString>{{QStringLiteral("valuetext"), text},
                                {QStringLiteral("posinset"), QString::number(row + 1)},
                                {QStringLiteral("setsize"), QString::number(m_combo->count())}});
}
#endif

ComboAccessible::ComboAccessible(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox), m_attributes(combo)
{
}

int ComboAccessible::childCount() const
{
    return combo()->lineEdit() ? 2 : 1;
}

QAccessibleInterface* ComboAccessible::child(int index) const
{
    // The order, list first and field second, is shared with indexOfChild() and with focusChild(),
    // which asks for child 1.
    if (index == 0)
        return QAccessible::queryAccessibleInterface(combo()->view());
    if (index == 1 && combo()->lineEdit())
        return QAccessible::queryAccessibleInterface(combo()->lineEdit());
    return nullptr;
}

int ComboAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object() == combo()->view())
        return 0;
    if (combo()->lineEdit() && child->object() == combo()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface* ComboAccessible::focusChild() const
{
    return combo()->lineEdit() ? child(1) : nullptr;
}

QString ComboAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Value)
        return combo()->currentText();
    // Said as the focus arrives: a sighted user sees the window shrink at that moment.
    const DescribedWindow* described = DescribedWindow::of(combo());
    if (which == QAccessible::Description && described && described->valuesHiddenOn() == combo())
        return QStringLiteral("I valori del nome trovato non si vedono più. ") +
               QAccessibleWidget::text(which);
    return QAccessibleWidget::text(which);
}

QAccessible::State ComboAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // Read from the list's own visibility, as doAction() does, so the state always tells which way
    // the next action goes.
    state.expanded = combo()->view()->isVisible();
    state.editable = combo()->isEditable();
    return state;
}

QStringList ComboAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

// Both actions toggle the list; any other name is left to the base class.
void ComboAccessible::doAction(const QString& action)
{
    if (action != showMenuAction() && action != pressAction())
        return QAccessibleWidget::doAction(action);
    if (combo()->view()->isVisible())
        combo()->hidePopup();
    else
        combo()->showPopup();
}

void* ComboAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (void* attributes = m_attributes.cast(type))
        return attributes;
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ComboAccessible::shownText() const
{
    return combo()->currentText();
}

const QWidget* ComboAccessible::textWidget() const
{
    // The cast gives both branches one type, as a line edit and a combo box pointer have no common
    // one by themselves.
    return combo()->lineEdit() ? static_cast<const QWidget*>(combo()->lineEdit()) : combo();
}

QRect ComboAccessible::characterRect(int offset) const
{
    if (const QLineEdit* field = combo()->lineEdit())
        return lineEditCharacterRect(field, offset);
    return ShownText::characterRect(offset);
}

QComboBox* ComboAccessible::combo() const
{
    return static_cast<QComboBox*>(widget());
}
