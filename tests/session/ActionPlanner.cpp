// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The actions of a session: the texts a session types and pastes, the drawing of each action
// from the seeded engine, and how the log names an action.

#include "Form1.h"
#include "Session.h"

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One character a user can type or paste, as one or two UTF-16 units. Lone surrogates and '>'
// come up often; pastes also bring control characters and line breaks.
QString randomCharacter(SeededRandom& random, bool pasted)
{
    // The tables are static, so they are built once. Apart from supplementary, each holds only
    // characters of one UTF-16 unit, which is why at() is enough to take one out.
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // '>' stands in this table three times, which makes it three times as likely as each other
    // character here.
    static const QString ascii = QStringLiteral(" >>>'.-,;:!?\"()0123456789/\\@#%&*+=_<~[]{}|^`$");
    static const QString italian = QStringLiteral("àèéìíòóùÀÈÉÌÒÙç’«»°§");
    // Look-alikes that Unicode's upper-casing or case folding turns into ASCII letters, and other
    // characters that tend to trip text handling: combining marks, joiners, direction marks, a
    // byte-order mark, a full-width letter.
    static const QString tricky = QString::fromUtf16(
        u"\u017f\u212a\u0131\u0130\u00df\ufb01\u0301\u200d\u200c\u200f\u202e\ufeff\ufffd\u00a0"
        u"\u3000\uff21\u0345");
    static const QString scripts = QString::fromUtf16(u"αΩдЖ名字שאشمسनกあ한");
    static const QString supplementary =
        QString::fromUtf16(u"\U0001F600\U0001D538\U00020BB7\U0001F1EE\U0001F1F9");
    static const QString controls = QString::fromUtf16(u"\t\n\r\u0001\u007f\u2028\u0000\u001b");

    // One draw picks the group. Each limit below closes a band that begins at the limit before it,
    // so the order of the tests matters: a draw of 60 fails those for 32, 48 and 58 and lands in
    // tricky, which owns 58 to 65.
    const int kind = random.below(100);
    if (kind < 32)
        return letters.at(random.below(letters.size()));
    if (kind < 48)
        return ascii.at(random.below(ascii.size()));
    if (kind < 58)
        return italian.at(random.below(italian.size()));
    if (kind < 66)
        return tricky.at(random.below(tricky.size()));
    if (kind < 74)
        return scripts.at(random.below(scripts.size()));
    if (kind < 82) {
        // The table has five characters of two units each. Doubling a draw from 0 to 4 gives 0, 2,
        // 4, 6 or 8, the start of a pair, so mid() takes a whole character and does not split one.
        const qsizetype pair = 2 * random.below(int(supplementary.size() / 2));
        return supplementary.mid(pair, 2);
    }
    // High surrogates run from 0xd800 to 0xdbff, low ones from 0xdc00 to 0xdfff. In a longer text
    // a high one drawn just before a low one joins it into a valid pair.
    if (kind < 88)
        return QChar(char16_t(0xd800 + random.below(0x400))); // a lone high surrogate
    if (kind < 94)
        return QChar(char16_t(0xdc00 + random.below(0x400))); // a lone low surrogate
    // The last band, 94 to 99, brings control characters into pastes only. Typed text gets a
    // letter instead, so a tab or a line break does not turn up within a Type action.
    if (pasted)
        return controls.at(random.below(controls.size()));
    return letters.at(random.below(letters.size()));
}

// A text of exactly `length` UTF-16 units (a pair cut at the end leaves a lone surrogate).
QString randomText(SeededRandom& random, qsizetype length, bool pasted)
{
    QString text;
    // The last character added can be a pair and overshoot by one unit. With length 5 and four
    // units so far, a pair makes six, and truncate() then keeps only its high half.
    text.reserve(length + 1);
    while (text.size() < length)
        text += randomCharacter(random, pasted);
    text.truncate(length);
    return text;
}

// A stored name as a user might type it: any case, now and then a little off (a character more
// or less, a Unicode look-alike of a letter, a '>' or a blank).
QString typedName(SeededRandom& random, const QString& name)
{
    QString text;
    // Case is drawn for each unit on its own. QChar maps one unit to one, so the text keeps the
    // length of the name; a character without case stays as it is but still uses up a draw.
    for (QChar c : name)
        text += random.chance(50) ? QChar(c.toUpper()) : QChar(c.toLower());
    if (!random.chance(40))
        return text;
    // Cases 2 and 3 share a branch, so a look-alike comes up twice as often as each of the other
    // slips.
    switch (random.below(7)) {
    case 0:
        return text + randomCharacter(random, false);
    case 1:
        // chopped(1) requires at least one unit, so the names handed in must not be empty.
        return text.chopped(1);
    case 2:
    case 3: {
        // Both cases of a letter are listed because the loop above has already mixed them.
        static const QHash<QChar, QChar> lookAlikes = {{u's', u'\u017f'}, {u'S', u'\u017f'},
                                                       {u'k', u'\u212a'}, {u'K', u'\u212a'},
                                                       {u'i', u'\u0131'}, {u'I', u'\u0130'}};
        for (QChar& c : text) {
            if (lookAlikes.contains(c)) {
                c = lookAlikes.value(c);
                break;
            }
        }
        return text;
    }
    case 4:
        return text + u'>';
    case 5:
        return u' ' + text;
    default:
        return text + u' ';
    }
}

// A key with its modifiers as a user would name it ("Ctrl+Shift+Z").
QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::PortableText);
}

} // namespace

// The limit counts units of the text, not characters of the result, where an escaped unit takes
// six. A surrogate pair is written as two escapes.
QString readable(const QString& text, qsizetype limit)
{
    QString out;
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x7f && c != u'\\' && c != u'"')
            out += QChar(c);
        else
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    if (text.size() > limit)
        out += QStringLiteral("... (%1 in all)").arg(text.size());
    return u'"' + out + u'"';
}

// Both are kept by reference and must outlive the planner. The model has to be the very object
// that follows the session, since next() reads its expected state anew for each action.
ActionPlanner::ActionPlanner(const SessionWindow& window, const SessionModel& model)
    : m_window(window), m_model(model)
{
}

// Draws the kind first, by weights taken from the window as it is now, then fills in just the
// fields that kind uses. The sequence of draws is what makes a seed replayable: adding, dropping
// or reordering a single one changes the actions that come after it for every seed.
SessionAction ActionPlanner::next(SeededRandom& random) const
{
    const SessionWindow& w = m_window;
    Form1& form = w.form;
    struct Weight
    {
        ActionKind kind;
        int weight;
    };
    // A user reads the values of a hit with the mouse, and soon clears a long paste again; and
    // one who typed into the hidden field searches for it.
    const bool reading = w.isExpanded();
    const bool hidden = QApplication::focusWidget() == w.NomeT;
    const bool onTrova = QApplication::focusWidget() == w.Command1;
    const bool longText = qMax(w.NomeT->text().size(), w.Combo2->currentText().size()) > 2000;
    // The weights are relative and need not add up to 100. With none of the conditions met they
    // total 94, so TypeName has 12 in 94; with a long text it has 60 in 142. StartUp is not listed
    // and so is never drawn.
    const Weight weights[] = {
        {ActionKind::Type, 14},
        {ActionKind::TypeName, longText ? 60 : 12},
        {ActionKind::Paste, 5},
        {ActionKind::Backspace, 7},
        {ActionKind::EditKey, 8},
        {ActionKind::Tab, reading && onTrova ? 16 : 6},
        {ActionKind::ClickNameField, 4},
        {ActionKind::ClickFilterField, 2},
        {ActionKind::ClickTrova, hidden ? 24 : 12},
        {ActionKind::ClickAnywhere, 5},
        {ActionKind::PickByMouse, 4},
        {ActionKind::PickByKeys, 4},
        {ActionKind::OpenAndClose, 2},
        {ActionKind::Wheel, 2},
        {ActionKind::MouseOver, reading ? 30 : 4},
        {ActionKind::Rest, reading ? 12 : 1},
        {ActionKind::ContextMenu, 2},
    };
    int total = 0;
    for (const Weight& weight : weights)
        total += weight.weight;
    int draw = random.below(total);
    SessionAction action;
    // Walks the table, taking off each weight passed. A draw of 20 is not below 14, leaves 6, and
    // 6 is below 12, so it means TypeName. As the draw is below the total, some entry always
    // matches.
    for (const Weight& weight : weights) {
        if (draw < weight.weight) {
            action.kind = weight.kind;
            break;
        }
        draw -= weight.weight;
    }

    // Each call draws again, so an action calls it once and keeps the result in action.combo.
    const auto someCombo = [&] { return random.chance(60) ? w.Combo2 : w.Combo1; };
    switch (action.kind) {
    case ActionKind::StartUp:
        break;
    case ActionKind::Type:
        action.text = randomText(random, random.between(1, 12), false);
        break;
    case ActionKind::TypeName:
        action.text = typedName(random, random.chance(10) ? random.of(m_model.sharedNames())
                                                          : random.of(m_model.names()));
        // A long text forces the click without a draw, and a click always brings Ctrl+A with it,
        // so the name replaces what Combo2 holds. Without the click the keys go to whatever has
        // the focus.
        action.clickNameFieldFirst = longText || random.chance(60);
        action.selectAllFirst = action.clickNameFieldFirst || random.chance(30);
        break;
    case ActionKind::Paste: {
        // Mostly short texts, but now and then one up to the longest a field holds.
        const int size = random.below(100);
        if (size < 10)
            action.text = typedName(random, random.of(m_model.names()));
        else if (size < 70)
            action.text = randomText(random, random.between(1, 40), true);
        else if (size < 94)
            action.text = randomText(random, random.between(41, 999), true);
        else if (size < 97)
            action.text = randomText(random, random.between(1000, 32766), true);
        else
            action.text = randomText(random, 32767, true);
        // The two are drawn apart here, unlike for TypeName, so a paste can also land in the
        // middle of a text that is already there.
        action.clickNameFieldFirst = random.chance(50);
        action.selectAllFirst = random.chance(30);
        break;
    }
    case ActionKind::Backspace:
        // The long runs can go on past the start of a short text, so Backspace also reaches an
        // empty field.
        action.count = random.chance(85) ? random.between(1, 6) : random.between(20, 60);
        break;
    case ActionKind::EditKey: {
        // Each entry is equally likely, and a plain key converts to a combination without
        // modifiers. Tab is missing because it is a kind of its own.
        static const QList<QKeyCombination> keys = {
            Qt::Key_Delete,
            Qt::Key_Left,
            Qt::Key_Right,
            Qt::Key_Home,
            Qt::Key_End,
            Qt::Key_Up,
            Qt::Key_Down,
            Qt::Key_PageUp,
            Qt::Key_PageDown,
            Qt::Key_Return,
            Qt::Key_Enter,
            Qt::Key_Escape,
            Qt::Key_Insert,
            QKeyCombination(Qt::ShiftModifier, Qt::Key_Home),
            QKeyCombination(Qt::ShiftModifier, Qt::Key_End),
            QKeyCombination(Qt::ShiftModifier, Qt::Key_Left),
            QKeyCombination(Qt::ControlModifier, Qt::Key_A),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
            QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
            QKeyCombination(Qt::ControlModifier, Qt::Key_X),
            QKeyCombination(Qt::ControlModifier, Qt::Key_C),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Left),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Backspace),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Delete),
        };
        const QKeyCombination chosen = random.of(keys);
        action.key = chosen.key();
        action.modifiers = chosen.keyboardModifiers();
        break;
    }
    case ActionKind::Tab:
        // From Trova after a hit, back into the hidden field now and then, to search from there.
        action.key = random.chance(reading && onTrova ? 30 : 70) ? Qt::Key_Tab : Qt::Key_Backtab;
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier set, so the two must go
        // together.
        action.modifiers = action.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        break;
    case ActionKind::ClickNameField:
    case ActionKind::ClickFilterField:
    case ActionKind::ClickTrova: {
        // For the combo boxes the target is the line edit inside, which keeps the click off the
        // drop-down button.
        QWidget* target = w.Command1;
        if (action.kind == ActionKind::ClickNameField)
            target = w.Combo2->lineEdit();
        else if (action.kind == ActionKind::ClickFilterField)
            target = w.Combo1->lineEdit();
        QPoint at;
        // When pointOn() finds no point, the centre of the target serves, so the action always has
        // one. Points are in the coordinates of the form, hence mapTo().
        if (!w.pointOn(target, random, &at))
            at = target->mapTo(&form, target->rect().center());
        action.points = {at};
        action.doubleClick = random.chance(10);
        break;
    }
    case ActionKind::ClickAnywhere: {
        // The hidden name field's place, a caption, a value, the line, or any point at all.
        QList<QWidget*> targets = {w.NomeT};
        for (QLabel* label : w.labels)
            targets.append(label);
        targets.append(w.Line1);
        for (ValueLabel* label : w.tabe)
            targets.append(label);
        QWidget* target = random.of(targets);
        QRect place(target->mapTo(&form, QPoint(0, 0)), target->size());
        // Cuts off what lies outside the form: on a form 400 wide, a widget from 350 to 449 keeps
        // 350 to 399. Nothing is left of one wholly outside, and the empty check below then avoids
        // a draw from an empty range.
        place &= form.rect();
        action.points = {place.isEmpty() || random.chance(25)
                             ? w.anywhere(random)
                             : QPoint(random.between(place.left(), place.right()),
                                      random.between(place.top(), place.bottom()))};
        action.doubleClick = random.chance(10);
        break;
    }
    case ActionKind::PickByMouse:
        // Now and then the item the field shows already; more often after typing blind into
        // the hidden field, which only a pick puts right again.
        action.combo = someCombo();
        action.row = random.chance(m_model.expected().fieldsEqual ? 20 : 60)
                         ? action.combo->findText(action.combo->currentText(), Qt::MatchExactly)
                         : -1;
        // Catches both ways to get -1: the shown item was not asked for, or the field's text is
        // not in the list. The list must have at least one row.
        if (action.row < 0)
            action.row = random.below(int(action.combo->count()));
        break;
    case ActionKind::PickByKeys: {
        static const QList<Qt::Key> moves = {Qt::Key_Down,     Qt::Key_Down,   Qt::Key_Up,
                                             Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home,
                                             Qt::Key_End};
        action.combo = someCombo();
        action.opener = random.below(SessionAction::OpenerCount);
        // With the list closed there is no move to make but Down or Up, and at least one is needed
        // for the action to do anything. An open list may get none, which confirms or cancels it
        // straight away. Nothing is open to cancel in the closed case, so cancel stays false there
        // without a draw.
        const bool closed = action.opener == SessionAction::ArrowKeysClosed;
        for (int i = random.between(closed ? 1 : 0, 6); i > 0; --i)
            action.moves.append(closed ? (random.chance(50) ? Qt::Key_Down : Qt::Key_Up)
                                       : random.of(moves));
        action.cancel = !closed && random.chance(15);
        break;
    }
    case ActionKind::OpenAndClose:
        action.combo = someCombo();
        action.cancel = random.chance(50); // Escape, or the drop-down button again
        break;
    case ActionKind::Wheel: {
        action.combo = someCombo();
        QPoint at;
        if (random.chance(80) && w.pointOn(action.combo, random, &at))
            action.points = {at};
        else
            action.points = {w.anywhere(random)};
        // The sign gives the direction; zero is never drawn.
        action.count = random.chance(50) ? -random.between(1, 3) : random.between(1, 3);
        break;
    }
    case ActionKind::MouseOver:
    case ActionKind::Rest: {
        // Over the values of tabe(1) to tabe(6) mostly, which are what a tooltip is for.
        const int moves = action.kind == ActionKind::Rest ? 1 : random.between(1, 4);
        for (int i = 0; i < moves; ++i) {
            QPoint at;
            // The label is drawn even when the point then falls anywhere. tabe[0] is left out of
            // this draw.
            const int label = random.between(1, 6);
            if (!random.chance(75) || !w.pointOn(w.tabe[label], random, &at))
                at = w.anywhere(random);
            action.points.append(at);
        }
        break;
    }
    case ActionKind::ContextMenu: {
        action.combo = random.chance(70) ? w.Combo2 : w.Combo1;
        QWidget* field = action.combo->lineEdit();
        QPoint at;
        if (!w.pointOn(field, random, &at))
            at = field->mapTo(&form, QPoint(5, 5));
        action.points = {at};
        // Here count is the number of Down presses in the menu, and cancel chooses Escape over
        // Return at the end.
        action.count = random.between(1, 8);
        action.cancel = random.chance(25);
        break;
    }
    }
    return action;
}

// Call this before the action runs: the widget under a point and the text of a list row are looked
// up at the time of the call, and the action may change both.
QString describe(const SessionAction& action, const SessionWindow& window)
{
    const auto comboName = [&](const QComboBox* combo) {
        return combo == window.Combo2 ? QStringLiteral("Combo2") : QStringLiteral("Combo1");
    };
    const auto at = [&](qsizetype i = 0) {
        // value() gives (0, 0) for a missing point instead of failing.
        const QPoint point = action.points.value(i);
        return QStringLiteral("(%1, %2) on %3")
            .arg(point.x())
            .arg(point.y())
            .arg(window.nameOf(window.form.childAt(point)));
    };
    const QString first =
        action.clickNameFieldFirst ? QStringLiteral("click into Combo2, ") : QString();
    const QString all = action.selectAllFirst ? QStringLiteral("Ctrl+A, ") : QString();
    switch (action.kind) {
    case ActionKind::StartUp:
        return QStringLiteral("start-up");
    case ActionKind::Type:
        return QStringLiteral("type %1").arg(readable(action.text));
    case ActionKind::TypeName:
        return first + all + QStringLiteral("type the name %1").arg(readable(action.text));
    case ActionKind::Paste:
        return first + all + QStringLiteral("paste %1").arg(readable(action.text));
    case ActionKind::Backspace:
        return QStringLiteral("Backspace x%1").arg(action.count);
    case ActionKind::EditKey:
    case ActionKind::Tab:
        return QStringLiteral("key %1").arg(keyName(action.key, action.modifiers));
    case ActionKind::ClickNameField:
    case ActionKind::ClickFilterField:
    case ActionKind::ClickTrova:
    case ActionKind::ClickAnywhere:
        return QStringLiteral("%1 at %2").arg(action.doubleClick ? "double-click" : "click", at());
    case ActionKind::PickByMouse:
        return QStringLiteral("pick %1 (row %2) from %3's list by mouse")
            .arg(readable(action.combo->itemText(action.row)))
            .arg(action.row)
            .arg(comboName(action.combo));
    case ActionKind::PickByKeys: {
        // Indexed by action.opener, so the order must be that of the enumerators, with
        // ArrowKeysClosed last.
        static const char* const openers[SessionAction::OpenerCount] = {
            "its drop-down button", "F4", "Alt+Down", "arrow keys with the list closed"};
        QStringList keys;
        for (Qt::Key k : action.moves)
            keys.append(keyName(k, {}));
        return QStringLiteral("%1's list by %2, keys [%3], %4")
            .arg(comboName(action.combo), openers[action.opener], keys.join(u' '),
                 action.opener == SessionAction::ArrowKeysClosed
                     ? ""
                     : (action.cancel ? "Escape" : "Return"));
    }
    case ActionKind::OpenAndClose:
        return QStringLiteral("open %1's list and close it with %2")
            .arg(comboName(action.combo), action.cancel ? "Escape" : "the drop-down button");
    case ActionKind::Wheel:
        return QStringLiteral("wheel %1 steps at %2").arg(action.count).arg(at());
    case ActionKind::MouseOver: {
        QStringList points;
        for (qsizetype i = 0; i < action.points.size(); ++i)
            points.append(at(i));
        return QStringLiteral("mouse over ") + points.join(QStringLiteral(", "));
    }
    case ActionKind::Rest:
        return QStringLiteral("rest the mouse at %1").arg(at());
    case ActionKind::ContextMenu:
        return QStringLiteral("right-click at %1, Down x%2, %3")
            .arg(at())
            .arg(action.count)
            .arg(action.cancel ? "Escape" : "Return");
    }
    // The switch has no default, which lets a compiler that checks enum switches point out a kind
    // without a description.
    return {};
}

// True when the keys land in whatever has the focus. A name or a paste counts only without the
// click into Combo2 first; Tab and PickByKeys count as false.
bool keysGoToFocus(const SessionAction& action)
{
    switch (action.kind) {
    case ActionKind::Type:
    case ActionKind::Backspace:
    case ActionKind::EditKey:
        return true;
    case ActionKind::TypeName:
    case ActionKind::Paste:
        return !action.clickNameFieldFirst;
    default:
        return false;
    }
}
