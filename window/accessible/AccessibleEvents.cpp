// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleEvents.h"

#include "DescribedWindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

// Qt's line edit tells assistive technology of every change of its selection, also the ones
// that come with the focus: selecting all its text as the focus arrives, which a screen reader
// then speaks before the field itself, and dropping the selection as the focus leaves, which it
// speaks as the next field comes. Those two are held back; a selection the user makes in the
// field that has the focus goes through.
QObject* focusTold = nullptr;
QAccessible::UpdateHandler nextHandler = nullptr;

void forward(QAccessibleEvent* event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // No handler before this one: hand the event to the platform as Qt does without one.
    QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

// A name picked from a combo box's list: the list closes, the focus comes back to the field, and
// then the field takes the name. A screen reader reads the field, name and all, as the focus comes
// back; told of the new text as well, it would speak the name a second time. So from the list's
// closing to the end of that event, changes of the field's text are not told.
QPointer<QComboBox> picking;

class PickWatcher : public QObject
{
public:
    PickWatcher(QComboBox* combo) : QObject(combo), m_combo(combo)
    {
        combo->view()->window()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            picking = m_combo;
            QTimer::singleShot(0, m_combo, [] { picking = nullptr; });
        }
        return false;
    }

private:
    QComboBox* const m_combo;
};

// Qt offers each key to the shortcuts before it delivers it, and a combo box's list picks its
// highlighted item on Enter as it is offered: before Qt's AT-SPI bridge, which takes keys as they
// are delivered, has asked the screen reader whether the key is one of its own. So the offer of
// Enter is taken here and comes to nothing; Enter delivered (which the screen reader has let
// through) is offered to the list again, which then picks the item as before.
class EnterAfterScreenReader : public QObject
{
public:
    explicit EnterAfterScreenReader(QAbstractItemView* view) : QObject(view), m_view(view)
    {
        view->installEventFilter(this); // after the list's own filter, so before it
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_offering || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // no shortcut takes it: it comes as a key
            return true;
        }
        m_offering = true;
        QKeyEvent offer(QEvent::ShortcutOverride, key->key(), key->modifiers(), key->text(),
                        key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(m_view, &offer);
        m_offering = false;
        return true;
    }

private:
    QAbstractItemView* const m_view;
    bool m_offering = false;
};

// A list that takes the focus, as a combo box's list does when it opens, gives it on to its
// highlighted item: a screen reader then speaks that name, and does not count the list's items
// one by one (997 of them in the name list) before it answers the next key.
bool focusOnCurrentItem(QAccessibleEvent* event)
{
    auto* view = qobject_cast<QAbstractItemView*>(event->object());
    if (!view || event->child() >= 0 || !view->currentIndex().isValid())
        return false;
    QAccessibleInterface* list = event->accessibleInterface();
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    if (!table)
        return false;
    const QModelIndex current = view->currentIndex();
    QAccessibleInterface* item = table->cellAt(current.row(), current.column());
    if (!item)
        return false;
    QAccessibleEvent focus(item, QAccessible::Focus);
    forward(&focus);
    return true;
}

void filterUpdate(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::Focus) {
        focusTold = object;
        if (focusOnCurrentItem(event))
            return;
    } else if (event->type() == QAccessible::ValueChanged) {
        // Qt's bridge tells a new value of a combo box as a new name, since its own interface for
        // a combo box names it by its text; these keep their names, and their edit fields tell of
        // the new text. A screen reader told of a new name when the one it last saw has gone
        // from its records (Orca 48 forgets them whenever a window's children change) speaks the
        // combo box again, so each change would be said twice.
        if (DescribedWindow::isA(object, DescribedWindow::Kind::ComboBox))
            return;
    } else if (event->type() == QAccessible::StateChanged) {
        // Said of the list that gives the focus on to its item (see above).
        auto* view = qobject_cast<QAbstractItemView*>(object);
        if (view && event->child() < 0 && view->currentIndex().isValid() &&
            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().focused)
            return;
    }
    if (const auto* widget = qobject_cast<const QWidget*>(object)) {
        // The window tells the text of a value's tooltip itself (announceToolTip). Qt's tooltip
        // would tell it again, and tells of its layout (rich text, to wrap a long value) as text
        // of a label that offers no text to read; and a screen reader that asks after it once it
        // has gone, which Qt deletes at once, asks after nothing. So it tells nothing.
        if (widget->windowType() == Qt::ToolTip)
            return;
        // A list's items are its children, not the viewport they are drawn on, which is no part
        // of the tree: its showing and hiding, as the name list opens and closes, are not told.
        const auto* view = qobject_cast<const QAbstractItemView*>(widget->parentWidget());
        if (view && view->viewport() == widget)
            return;
    }
    if (picking && object == picking->lineEdit() &&
        (event->type() == QAccessible::TextInserted || event->type() == QAccessible::TextRemoved ||
         event->type() == QAccessible::TextUpdated))
        return;
    if (event->type() == QAccessible::TextUpdated) {
        // A field given the text it already holds tells of a change that changes nothing.
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        if (update->textRemoved() == update->textInserted())
            return;
    } else if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* field = qobject_cast<const QLineEdit*>(object);
        if (field && (!field->hasFocus() || (focusTold != object && focusTold != field->parent())))
            return;
    }
    forward(event);
}

} // namespace

void filterAccessibleEvents()
{
    static bool filtering = false;
    if (filtering)
        return;
    filtering = true;
    nextHandler = QAccessible::installUpdateHandler(filterUpdate);
}

void letScreenReaderHearEnter(QComboBox* combo)
{
    new EnterAfterScreenReader(combo->view());
}

void holdBackPickedText(QComboBox* combo)
{
    new PickWatcher(combo);
}
