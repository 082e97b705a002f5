// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ActionPlanner.h"

#include "Form1.h"
#include "RandomText.h"
#include "SeededRandom.h"
#include "SessionModel.h"
#include "SessionWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ActionPlanner::ActionPlanner(const SessionWindow& window, const SessionModel& model)
    : m_window(window), m_model(model)
{
}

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
    for (const Weight& weight : weights) {
        if (draw < weight.weight) {
            action.kind = weight.kind;
            break;
        }
        draw -= weight.weight;
    }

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
        action.clickNameFieldFirst = random.chance(50);
        action.selectAllFirst = random.chance(30);
        break;
    }
    case ActionKind::Backspace:
        action.count = random.chance(85) ? random.between(1, 6) : random.between(20, 60);
        break;
    case ActionKind::EditKey: {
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
        action.modifiers = action.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        break;
    case ActionKind::ClickNameField:
    case ActionKind::ClickFilterField:
    case ActionKind::ClickTrova: {
        QWidget* target = w.Command1;
        if (action.kind == ActionKind::ClickNameField)
            target = w.Combo2->lineEdit();
        else if (action.kind == ActionKind::ClickFilterField)
            target = w.Combo1->lineEdit();
        QPoint at;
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
        if (action.row < 0)
            action.row = random.below(int(action.combo->count()));
        break;
    case ActionKind::PickByKeys: {
        static const QList<Qt::Key> moves = {Qt::Key_Down,     Qt::Key_Down,   Qt::Key_Up,
                                             Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home,
                                             Qt::Key_End};
        action.combo = someCombo();
        action.opener = random.below(SessionAction::OpenerCount);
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
        action.count = random.chance(50) ? -random.between(1, 3) : random.between(1, 3);
        break;
    }
    case ActionKind::MouseOver:
    case ActionKind::Rest: {
        // Over the values of tabe(1) to tabe(6) mostly, which are what a tooltip is for.
        const int moves = action.kind == ActionKind::Rest ? 1 : random.between(1, 4);
        for (int i = 0; i < moves; ++i) {
            QPoint at;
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
        action.count = random.between(1, 8);
        action.cancel = random.chance(25);
        break;
    }
    }
    return action;
}
