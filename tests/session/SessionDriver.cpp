// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as the session sees it, and the driver that carries the actions out on it.

#include "Form1.h"
#include "Session.h"
#include "WindowTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>

namespace {

// Finds the controls of the form and plays a session's actions on them through Qt's test events.
// SessionWindow holds the control pointers and answers questions about focus, names and click
// points; SessionDriver::run() empties the record, lets act() send the keys, clicks and other
// events, and then sees to the window's activation. While act() works, the connected signals and
// the event filter add to the same record, which stays readable until the next run. isComplete()
// has to be true before a driver is built, because the driver's constructor uses the controls
// without testing them.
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
    // The position in the array is the number of the value label, which valueIndexOf() later hands
    // back as k.
    for (int k = 0; k < int(labels.size()); ++k)
        labels[k] = windowtest::valueLabel(form, k);
    return labels;
}

// qWaitFor() returns as soon as its condition holds, so this long limit costs time only when
// something fails to happen.
constexpr int WaitMs = 5000;     // for what has to happen
// This wait runs out in full whenever Return leaves a list or menu open, an ordinary outcome in a
// session, so it is kept short.
constexpr int ShortWaitMs = 300; // for what may not

// The text's characters as a user types them: a surrogate pair is one character, a lone
// surrogate another.
QList<QString> characters(const QString& text)
{
    QList<QString> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as a character of its own. The units a, D83D, DE00, D83D give three entries: the
        // letter, the pair and the lone surrogate.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(text.mid(i, 1));
        }
    }
    return out;
}

// The key a keyboard would report with the character: its upper case where it has one.
Qt::Key keyFor(const QString& character)
{
    // The character must hold at least one unit, and two only as a true pair; characters() cuts
    // the text that way.
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : character[0].unicode();
    // A lone surrogate has no key of its own. type() still sends it as the text of the key event.
    if (QChar::isSurrogate(code))
        return Qt::Key_unknown;
    // Qt's key codes for Latin letters equal their upper-case code points: "a" becomes 0x41, which
    // is Qt::Key_A.
    return Qt::Key(QChar::toUpper(code));
}

} // namespace

// Looks each control up once and keeps the pointers, so the form must outlive this object and keep
// its controls. Nothing is tested here; that is left to isComplete().
SessionWindow::SessionWindow(Form1& window)
    : form(window), Combo2(windowtest::control<QComboBox>(window, QStringLiteral("Combo2"))),
      NomeT(windowtest::control<QLineEdit>(window, QStringLiteral("NomeT"))),
      Combo1(windowtest::control<QComboBox>(window, QStringLiteral("Combo1"))),
      Command1(windowtest::control<QPushButton>(window, QStringLiteral("Command1"))),
      Line1(windowtest::control(window, QStringLiteral("Line1"))), labels(captionLabels(window)),
      tabe(valueLabels(window))
{
}

bool SessionWindow::isComplete() const
{
    // The edit fields are tested as well, since a combo box that is not editable has none and
    // clickInto() relies on it.
    const auto found = [](const QWidget* w) { return w != nullptr; };
    return Combo2 && Combo2->lineEdit() && NomeT && Combo1 && Combo1->lineEdit() && Command1 &&
           Line1 && std::all_of(labels.begin(), labels.end(), found) &&
           std::all_of(tabe.begin(), tabe.end(), found);
}

QWindow* SessionWindow::handle() const
{
    // Null until the form has a native window, so the form has to be shown before the driver sends
    // anything.
    return form.windowHandle();
}

WindowSnapshot SessionWindow::snapshot() const
{
    // The order follows the fields of WindowSnapshot. The three texts share a type, so a swap
    // would compile unnoticed. The focus is stored as Qt reports it, without passing through
    // focusOwner().
    return {QApplication::focusWidget(), NomeT->text(), Combo2->currentText(),
            Combo1->currentText()};
}

QWidget* SessionWindow::focusOwner(QWidget* widget) const
{
    // isAncestorOf() does not look across windows, so a widget inside an open drop-down list comes
    // back as itself and not as its combo box. Null comes back as null.
    for (QComboBox* combo : {Combo1, Combo2}) {
        if (widget && (widget == combo || combo->isAncestorOf(widget)))
            return combo;
    }
    return widget;
}

int SessionWindow::valueIndexOf(const QObject* widget) const
{
    // Compares addresses only, so any object may be passed; the event filter and the tooltip code
    // use -1 to tell other widgets apart.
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
    // The target's rectangle in window coordinates, cut to the part inside the window. With
    // nothing left, or a hidden target, there is no point to look for.
    QRect place(target->mapTo(&form, QPoint(0, 0)), target->size());
    place &= form.rect();
    if (place.isEmpty() || !target->isVisible())
        return false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        // QRect::right() is the last column inside and between() includes both ends: a left of 100
        // and a width of 50 draw from 100 to 149.
        const QPoint point(random.between(place.left(), place.right()),
                           random.between(place.top(), place.bottom()));
        QWidget* under = form.childAt(point);
        // Another control may cover part of the target, so a point counts only if the uppermost
        // child there belongs to it. The caller's point is written on success alone.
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
    // initFrom() fills in the general widget state but not this flag, and a style may place the
    // arrow differently for an editable combo box.
    option.editable = true;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    // The style answers in the combo box's own coordinates, while clicks are given in the
    // window's.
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

SessionDriver::SessionDriver(SessionWindow& window) : m_window(window)
{
    // The text is taken while the click is being signalled, so each search is recorded with what
    // NomeT held at that moment.
    connect(window.Command1, &QPushButton::clicked, this,
            [this] { m_record.searchedTexts.append(m_window.NomeT->text()); });
    // activated comes from a user's choice and not from a change made by the program, so only real
    // picks are recorded, including one of the item already shown.
    connect(window.Combo1, &QComboBox::activated, this,
            [this](int row) { m_record.filterPicks.append(m_window.Combo1->itemText(row)); });
    connect(window.Combo2, &QComboBox::activated, this,
            [this](int row) { m_record.namePicks.append(m_window.Combo2->itemText(row)); });
    // This signal, unlike activated, also comes when the program changes the text, so the flag
    // does not prove that the user typed.
    connect(window.Combo2, &QComboBox::editTextChanged, this,
            [this] { m_record.nameFieldEdited = true; });
    for (ValueLabel* label : window.tabe)
        label->installEventFilter(this);
}

// The value labels the mouse moves over, for the tooltip checks.
bool SessionDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const int k = m_window.valueIndexOf(watched);
        // Each label is listed once per action, in the order the mouse first reached them.
        if (k >= 0 && !m_record.hovered.contains(k))
            m_record.hovered.append(k);
    }
    // The base class returns false, so the label still gets the event.
    return QObject::eventFilter(watched, event);
}

void SessionDriver::run(const SessionAction& action, SeededRandom& random)
{
    // Must come before act(), as the signals write into the record while the action runs. Notes
    // that closePopups() added since the last run are dropped too.
    m_record = {};
    act(action, random);
    // A list closed by a second press of a double click leaves the offscreen platform with the
    // hidden list as its active window; an X11 desktop never moves the activation to a list, so
    // the session gives it back to the window as the desktop would.
    Form1* form = &m_window.form;
    // An open popup is left alone here. A failed activation is only noted and does not count as a
    // failure.
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != form) {
        m_record.notes += QStringLiteral(" (activation given back to the window)");
        form->activateWindow();
        if (!QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }, WaitMs))
            m_record.notes += QStringLiteral(" (in vain)");
    }
}

// Relies on the fields that belong to the kind: at least one point for clicks, wheel, rest and
// context menu, and a combo box for the picks and OpenAndClose. The early returns follow an
// openList() that has already recorded its failure, and run() still checks the activation after
// them.
void SessionDriver::act(const SessionAction& action, SeededRandom& random)
{
    Form1& form = m_window.form;
    switch (action.kind) {
    case ActionKind::StartUp:
        break;
    case ActionKind::Type:
        type(action.text);
        break;
    case ActionKind::TypeName:
    case ActionKind::Paste:
        // The click has to come first, because Ctrl+A and the text go to whichever control has the
        // focus. The selection then makes the new text replace the old.
        if (action.clickNameFieldFirst)
            clickInto(m_window.Combo2, random);
        if (action.selectAllFirst)
            key(Qt::Key_A, Qt::ControlModifier);
        if (action.kind == ActionKind::TypeName) {
            type(action.text);
        } else {
            QApplication::clipboard()->setText(action.text);
            key(Qt::Key_V, Qt::ControlModifier);
        }
        break;
    case ActionKind::Backspace:
        for (int i = 0; i < action.count; ++i)
            key(Qt::Key_Backspace);
        break;
    case ActionKind::EditKey:
    case ActionKind::Tab:
        key(action.key, action.modifiers);
        break;
    case ActionKind::ClickNameField:
    case ActionKind::ClickFilterField:
    case ActionKind::ClickTrova:
    case ActionKind::ClickAnywhere:
        click(action.points.first(), Qt::LeftButton, action.doubleClick);
        // The point may lie on a drop-down button. A list left open would swallow the keys of the
        // next action.
        closePopups(QStringLiteral("the click opened a list"));
        break;
    case ActionKind::PickByMouse:
        if (!openList(action.combo, SessionAction::DropDownButton, random))
            return;
        clickItem(action.combo, action.row);
        if (!waitForList(action.combo, false))
            m_record.notes += QStringLiteral(" (the list stayed open)");
        break;
    case ActionKind::PickByKeys:
        if (action.opener == SessionAction::ArrowKeysClosed) {
            // A click only when the focus is elsewhere, so that a combo box already in use keeps
            // its cursor position and selection.
            if (m_window.focusOwner(QApplication::focusWidget()) != action.combo)
                clickInto(action.combo, random);
            for (Qt::Key k : action.moves)
                key(k);
            break;
        }
        if (!openList(action.combo, action.opener, random))
            return;
        for (Qt::Key k : action.moves)
            key(k);
        key(action.cancel ? Qt::Key_Escape : Qt::Key_Return);
        // Return picks nothing while no item is current; the user gives up with Escape.
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, ShortWaitMs))
            closePopups(QStringLiteral("no item was current"));
        break;
    case ActionKind::OpenAndClose:
        if (!openList(action.combo, SessionAction::DropDownButton, random))
            return;
        if (action.cancel)
            key(Qt::Key_Escape);
        else
            click(m_window.arrowOf(action.combo));
        if (!waitForList(action.combo, false))
            m_record.notes += QStringLiteral(" (the list stayed open)");
        // Does nothing while no popup is open; otherwise the list that came back is closed before
        // the next action.
        closePopups(QStringLiteral("the list opened again"));
        break;
    case ActionKind::Wheel: {
        // Sent to the widget under the point as the window system's own wheel event, so that a
        // combo box takes it as a user's turn of the wheel.
        const QPoint at = action.points.first();
        QWidget* under = form.childAt(at);
        QWidget* receiver = under ? under : &form;
        const QPoint local = receiver->mapFrom(&form, at);
        // Qt counts a wheel step as 120 units, so a count of 2 gives 240 and a negative count
        // turns the other way.
        QWheelEvent wheel(local, receiver->mapToGlobal(local), QPoint(),
                          QPoint(0, 120 * action.count), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(receiver, &wheel);
        // Lets events posted in answer to the wheel arrive while this action's record is still the
        // current one.
        QCoreApplication::processEvents();
        break;
    }
    case ActionKind::MouseOver:
        for (const QPoint& at : action.points) {
            QTest::mouseMove(m_window.handle(), at);
            // A second move one pixel aside changes the position even if the mouse was already at
            // the point. It goes left, but right from column 0, so it stays inside the window.
            QTest::mouseMove(m_window.handle(), at + QPoint(at.x() > 0 ? -1 : 1, 0));
        }
        break;
    case ActionKind::Rest: {
        // What Qt does once the mouse has rested: a tooltip request to the widget under it.
        const QPoint at = action.points.first();
        QTest::mouseMove(m_window.handle(), at);
        QWidget* under = form.childAt(at);
        QWidget* receiver = under ? under : &form;
        const QPoint local = receiver->mapFrom(&form, at);
        QHelpEvent help(QEvent::ToolTip, local, receiver->mapToGlobal(local));
        QApplication::sendEvent(receiver, &help);
        // Only a value label sets the two fields; elsewhere restLabel stays -1. The accepted flag
        // is read after sendEvent() has returned, when it tells whether the tooltip request was
        // taken.
        const int k = m_window.valueIndexOf(receiver);
        if (k >= 0) {
            m_record.restLabel = k;
            m_record.restAccepted = help.isAccepted();
        }
        break;
    }
    case ActionKind::ContextMenu: {
        click(action.points.first(), Qt::RightButton);
        // The cast makes the wait hold out for a menu; an open drop-down list would not satisfy
        // it.
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                             WaitMs)) {
            m_record.failures.append(QStringLiteral("no context menu opened"));
            break;
        }
        for (int i = 0; i < action.count; ++i)
            key(Qt::Key_Down);
        key(action.cancel ? Qt::Key_Escape : Qt::Key_Return);
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, ShortWaitMs)) {
            // With nothing to cut, copy, paste or undo, Return chooses nothing; the user gives
            // up with Escape.
            closePopups(QStringLiteral("nothing was chosen"));
        }
        break;
    }
    }
}

void SessionDriver::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Keys go to the form's window even while a list or menu is open, since Qt passes key input to
    // the active popup.
    QTest::keyClick(m_window.handle(), key, modifiers);
}

void SessionDriver::type(const QString& text)
{
    // A pair travels in one key event, so the field never sees its halves as separate input. No
    // modifier is sent for capitals; the event's text carries the case.
    for (const QString& character : characters(text))
        QTest::sendKeyEvent(QTest::Click, m_window.handle(), keyFor(character), character,
                            Qt::NoModifier);
}

void SessionDriver::click(QPoint at, Qt::MouseButton button, bool twice)
{
    if (twice)
        QTest::mouseDClick(m_window.handle(), button, {}, at);
    else
        QTest::mouseClick(m_window.handle(), button, {}, at);
}

// A click at a random point of the combo box's edit field.
void SessionDriver::clickInto(QComboBox* combo, SeededRandom& random)
{
    QPoint at;
    // If the field is hidden, or no uncovered point turns up, the click goes near its top left
    // corner and reaches whatever lies there.
    if (!m_window.pointOn(combo->lineEdit(), random, &at))
        at = combo->lineEdit()->mapTo(&m_window.form, QPoint(5, 5));
    click(at);
}

bool SessionDriver::openList(QComboBox* combo, int opener, SeededRandom& random)
{
    if (opener == SessionAction::DropDownButton) {
        click(m_window.arrowOf(combo));
    } else {
        // F4 and Alt+Down act on the control with the focus, so the combo box needs it first; the
        // drop-down button does not.
        if (m_window.focusOwner(QApplication::focusWidget()) != combo)
            clickInto(combo, random);
        // Every opener other than F4 ends up as Alt+Down here, which is why act() deals with
        // ArrowKeysClosed before calling this.
        key(opener == SessionAction::F4 ? Qt::Key_F4 : Qt::Key_Down,
            opener == SessionAction::F4 ? Qt::NoModifier : Qt::AltModifier);
    }
    if (waitForList(combo, true))
        return true;
    m_record.failures.append(QStringLiteral("the list did not open"));
    return false;
}

bool SessionDriver::waitForList(QComboBox* combo, bool shown)
{
    // Works both ways, for a list that should open and one that should close, and returns false if
    // the state is not reached within WaitMs.
    return QTest::qWaitFor([&] { return combo->view()->isVisible() == shown; }, WaitMs);
}

void SessionDriver::clickItem(QComboBox* combo, int row)
{
    QAbstractItemView* view = combo->view();
    const QModelIndex index = combo->model()->index(row, 0);
    // Scrolling comes before visualRect() is asked, so that the rectangle is the item's place in
    // the visible part of the list.
    view->scrollTo(index);
    QTest::qWait(DoubleClickInterval + 10); // the list ignores a release this soon after opening
    QWidget* popup = view->window();
    const QPoint at = view->viewport()->mapTo(popup, view->visualRect(index).center());
    // The open list is a window of its own, so the click goes to that window's handle, in its
    // coordinates; the form's handle would not match them.
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, at);
}

void SessionDriver::closePopups(const QString& why)
{
    // Escape may close one popup and leave another, hence up to three rounds. A round that leaves
    // one open waits out WaitMs, so the worst case is 3 x 5000 ms. The reason is noted once, in
    // the first round, and a popup that survives them all is not reported here.
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
        if (!why.isEmpty() && i == 0)
            m_record.notes += QStringLiteral(" (%1; Escape)").arg(why);
        key(Qt::Key_Escape);
        if (QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, WaitMs))
            break;
    }
}
