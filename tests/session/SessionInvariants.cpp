// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window should show, kept by the model, and the checks that compare the window with it
// after every action.

#include "FilledTable.h"
#include "Form1.h"
#include "Session.h"
#include "WindowSize.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

namespace {

// Upper-casing as the search promises it: a to z only.
QString asciiUpper(QString text)
{
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    }
    return text;
}

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);
// The room a value has beside its caption, in twips: from the value column at 1440 to 60 short
// of the client area's right edge at 4395.
constexpr int ValueRoom = 2895;

bool isRed(const QWidget* label)
{
    return label->palette().color(QPalette::WindowText) == Red;
}

} // namespace

SessionModel::SessionModel()
{
    const Elenco& elenco = filledTable();
    qsizetype male = 0;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        if (elenco.at(i).count(NameRecord::Separator) < NameRecord::FieldCount)
            m_recordsComplete = false;
        QStringList texts;
        for (QStringView field : NameRecord(elenco.at(i)).fields())
            texts.append(field.toString());
        m_names.append(texts.first());
        const QString key = asciiUpper(texts.first());
        if (!m_firstRecord.contains(key))
            m_firstRecord.insert(key, texts);
        else
            m_sharedNames.append(texts.first());
        if (texts.at(NameRecord::Sesso) == u"Maschile")
            ++male;
    }
    const qsizetype all = Elenco::LastIndex + 1;
    m_listSizes = {{QStringLiteral("M/F"), all},
                   {QStringLiteral("M"), male},
                   {QStringLiteral("F"), all - male}};
    m_expected.listSize = listSize(QStringLiteral("M/F"));
}

SessionModel::NameFieldChange SessionModel::nameFieldChange(const SessionAction& action,
                                                            const WindowSnapshot& before,
                                                            const ActionRecord& record,
                                                            const SessionWindow& window)
{
    NameFieldChange change;
    change.keysToNomeT = before.focus == window.NomeT && keysGoToFocus(action);
    change.nomeTChanged = window.NomeT->text() != before.nomeT;
    // Combo2 changed as the user sees it, or told so (its list rebuilt in between changes its
    // edit field behind blocked signals and puts the text back), or a pick from its list came.
    change.combo2Changed = record.nameFieldEdited || !record.namePicks.isEmpty() ||
                           window.Combo2->currentText() != before.combo2;
    return change;
}

void SessionModel::follow(const SessionAction& action, const WindowSnapshot& before,
                          const ActionRecord& record, const SessionWindow& window,
                          SessionCoverage& coverage)
{
    Expected& expected = m_expected;
    for (const QString& searched : record.searchedTexts) {
        const auto found = m_firstRecord.constFind(asciiUpper(searched));
        expected.expanded = found != m_firstRecord.constEnd();
        expected.captions = expected.expanded ? found.value() : QStringList(NameRecord::FieldCount);
        if (expected.expanded)
            expected.lastHit = found.value();
        ++(expected.expanded ? coverage.hits : coverage.misses);
    }
    QWidget* const owner = window.focusOwner(QApplication::focusWidget());
    const bool comboTookFocus = (owner == window.Combo1 || owner == window.Combo2) &&
                                owner != window.focusOwner(before.focus);
    if (comboTookFocus)
        expected.expanded = false;
    if (!record.filterPicks.isEmpty())
        expected.listSize = listSize(record.filterPicks.last());
    coverage.filterPicks += int(record.filterPicks.size());
    coverage.namePicks += int(record.namePicks.size());

    const NameFieldChange change = nameFieldChange(action, before, record, window);
    if (change.keysToNomeT && change.nomeTChanged)
        ++coverage.hiddenTyping;
    if (action.kind == ActionKind::Paste && action.text.size() > 1000)
        ++coverage.longPastes;
    // A change of Combo2 copies it into NomeT; typing into NomeT alone parts them until then.
    // NomeT changing in any other way is a fault the checks report.
    if (change.combo2Changed)
        expected.fieldsEqual = true;
    else if (change.nomeTChanged && change.keysToNomeT)
        expected.fieldsEqual = false;
}

struct SessionInvariants::After
{
    const SessionAction& action;
    const WindowSnapshot& before;
    const ActionRecord& record;
    const QStringList& warnings;
    SessionCoverage& coverage;
    QWidget* owner; // the control that has the focus now
};

SessionInvariants::SessionInvariants(const SessionWindow& window, const SessionModel& model)
    : m_window(window), m_model(model)
{
}

QStringList SessionInvariants::check(const SessionAction& action, const WindowSnapshot& before,
                                     const ActionRecord& record, const QStringList& warnings,
                                     SessionCoverage& coverage) const
{
    const After a{action,   before,   record,
                  warnings, coverage, m_window.focusOwner(QApplication::focusWidget())};
    QStringList problems;
    checkHiddenField(a, problems);
    checkTypedTexts(a, problems);
    checkNothingUnmeant(a, problems);
    checkFocus(a, problems);
    checkSize(problems);
    checkValues(problems);
    checkNameFields(a, problems);
    checkLists(problems);
    checkColours(problems);
    checkTooltips(a, problems);
    return problems;
}

// NomeT, beneath Combo2, changes only by Combo2 or by keys typed into it, and those leave
// Combo2 alone.
void SessionInvariants::checkHiddenField(const After& a, QStringList& problems) const
{
    const SessionModel::NameFieldChange change =
        SessionModel::nameFieldChange(a.action, a.before, a.record, m_window);
    if (change.nomeTChanged && !change.combo2Changed && !change.keysToNomeT)
        problems.append(QStringLiteral("NomeT changed from %1 to %2, though nothing was typed "
                                       "into it and Combo2 did not change")
                            .arg(readable(a.before.nomeT), readable(m_window.NomeT->text())));
    if (change.keysToNomeT && m_window.Combo2->currentText() != a.before.combo2)
        problems.append(QStringLiteral("typing into NomeT changed Combo2"));
}

// The combo boxes keep what the user typed: their texts change by typing into them, by a pick
// from their lists, and Combo2's by the rebuilding of its list, which empties a picked name; a
// pick comes only from the mouse, the keys or the wheel on a list.
void SessionInvariants::checkTypedTexts(const After& a, QStringList& problems) const
{
    const SessionAction& action = a.action;
    const ActionRecord& record = a.record;
    const SessionWindow& w = m_window;
    static const QList<Qt::Key> pickKeys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                            Qt::Key_PageDown};
    const bool picking = action.kind == ActionKind::PickByMouse ||
                         action.kind == ActionKind::PickByKeys ||
                         action.kind == ActionKind::Wheel ||
                         (action.kind == ActionKind::EditKey && pickKeys.contains(action.key));
    if (!picking && !(record.namePicks.isEmpty() && record.filterPicks.isEmpty()))
        problems.append(QStringLiteral("a pick of %1 arrived, though the user picked nothing")
                            .arg(readable((record.namePicks + record.filterPicks).join(u','))));
    const auto typedInto = [&](QComboBox* combo) {
        return (w.focusOwner(a.before.focus) == combo && keysGoToFocus(action)) ||
               (action.kind == ActionKind::ContextMenu && action.combo == combo) ||
               (combo == w.Combo2 && action.clickNameFieldFirst);
    };
    const QString combo2Text = w.Combo2->currentText();
    if (combo2Text != a.before.combo2 && !typedInto(w.Combo2) && record.namePicks.isEmpty() &&
        !(!record.filterPicks.isEmpty() && combo2Text.isEmpty()))
        problems.append(QStringLiteral("Combo2 changed from %1 to %2 by itself")
                            .arg(readable(a.before.combo2), readable(combo2Text)));
    if (w.Combo1->currentText() != a.before.combo1 && !typedInto(w.Combo1) &&
        record.filterPicks.isEmpty())
        problems.append(QStringLiteral("Combo1 changed from %1 to %2 by itself")
                            .arg(readable(a.before.combo1), readable(w.Combo1->currentText())));
}

// Nothing happened that the action did not mean: no input the window refused, no warning, no
// list or menu left open, one search per click on Trova, one pick per pick by mouse.
void SessionInvariants::checkNothingUnmeant(const After& a, QStringList& problems) const
{
    const SessionAction& action = a.action;
    const ActionRecord& record = a.record;
    problems.append(record.failures);
    for (const QString& warning : a.warnings)
        problems.append(QStringLiteral("Qt warned: %1").arg(warning));
    if (QWidget* popup = QApplication::activePopupWidget())
        problems.append(QStringLiteral("a %1 stayed open").arg(popup->metaObject()->className()));
    if (action.kind == ActionKind::ClickTrova &&
        record.searchedTexts.size() != (action.doubleClick ? 2 : 1))
        problems.append(
            QStringLiteral("Trova reported %1 clicks").arg(record.searchedTexts.size()));
    if (action.kind == ActionKind::PickByMouse &&
        (record.namePicks.size() + record.filterPicks.size() != 1 ||
         (record.namePicks + record.filterPicks).first() != action.combo->itemText(action.row)))
        problems.append(QStringLiteral("the pick by mouse did not arrive as one pick of the item"));
}

// The focus stays on the four controls, goes round them in order, and reaches NomeT only by Tab
// or Shift+Tab or an arrow key on Trova, never by a click.
void SessionInvariants::checkFocus(const After& a, QStringList& problems) const
{
    const SessionAction& action = a.action;
    const SessionWindow& w = m_window;
    const QList<QWidget*> order = {w.NomeT, w.Command1, w.Combo1, w.Combo2};
    if (!order.contains(a.owner))
        problems.append(QStringLiteral("the focus is on %1").arg(w.nameOf(a.owner)));
    if (action.kind == ActionKind::Tab && order.contains(w.focusOwner(a.before.focus))) {
        const qsizetype from = order.indexOf(w.focusOwner(a.before.focus));
        QWidget* next = order.at((from + (action.key == Qt::Key_Tab ? 1 : 3)) % 4);
        if (a.owner != next)
            problems.append(QStringLiteral("the focus went to %1 instead of %2")
                                .arg(w.nameOf(a.owner), w.nameOf(next)));
    }
    // An arrow key on a push button moves the focus as Tab and Shift+Tab do.
    static const QList<Qt::Key> arrows = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    const bool arrowOnTrova = action.kind == ActionKind::EditKey && a.before.focus == w.Command1 &&
                              arrows.contains(action.key);
    if (a.owner == w.NomeT && a.before.focus != w.NomeT && action.kind != ActionKind::Tab &&
        !arrowOnTrova)
        problems.append(QStringLiteral("NomeT took the focus"));
}

// The window is collapsed or expanded, and expanded exactly after a hit.
void SessionInvariants::checkSize(QStringList& problems) const
{
    const SessionWindow& w = m_window;
    const bool expected = m_model.expected().expanded;
    if (!w.isCollapsed() && !w.isExpanded())
        problems.append(QStringLiteral("the window is %1 x %2 twips, %3 x %4 pixels")
                            .arg(w.form.outerWidth())
                            .arg(w.form.outerHeight())
                            .arg(w.form.width())
                            .arg(w.form.height()));
    else if (w.isExpanded() != expected)
        problems.append(expected
                            ? QStringLiteral("collapsed, though the last search found a record")
                            : QStringLiteral("expanded, though the last search found nothing "
                                             "or a combo box has taken the focus since"));
}

// The value labels hold the record found, or nothing.
void SessionInvariants::checkValues(QStringList& problems) const
{
    const QStringList& captions = m_model.expected().captions;
    for (int k = 0; k < int(m_window.tabe.size()); ++k) {
        const QString shown = m_window.tabe[k]->caption();
        if (shown != captions.at(k))
            problems.append(QStringLiteral("tabe(%1) shows %2 instead of %3")
                                .arg(k)
                                .arg(readable(shown), readable(captions.at(k))));
    }
}

// NomeT follows Combo2; a pick puts the item into both.
void SessionInvariants::checkNameFields(const After& a, QStringList& problems) const
{
    const SessionWindow& w = m_window;
    if (m_model.expected().fieldsEqual && w.NomeT->text() != w.Combo2->currentText())
        problems.append(QStringLiteral("NomeT holds %1 and Combo2 %2")
                            .arg(readable(w.NomeT->text()), readable(w.Combo2->currentText())));
    if (!a.record.namePicks.isEmpty() && w.NomeT->text() != a.record.namePicks.last())
        problems.append(QStringLiteral("NomeT holds %1 after the pick of %2")
                            .arg(readable(w.NomeT->text()), readable(a.record.namePicks.last())));
}

// The lists: the names the filter picked last, and the filters as they were.
void SessionInvariants::checkLists(QStringList& problems) const
{
    const SessionWindow& w = m_window;
    const qsizetype listSize = m_model.expected().listSize;
    if (w.Combo2->count() != listSize)
        problems.append(QStringLiteral("Combo2 lists %1 names instead of %2")
                            .arg(w.Combo2->count())
                            .arg(listSize));
    if (w.Combo1->count() != 3 || w.Combo1->itemText(0) != u"M/F" ||
        w.Combo1->itemText(1) != u"M" || w.Combo1->itemText(2) != u"F")
        problems.append(QStringLiteral("Combo1's list changed"));
}

// Colours: red or black, red exactly for a value wider than its room, never for the sex.
void SessionInvariants::checkColours(QStringList& problems) const
{
    const QStringList& lastHit = m_model.expected().lastHit;
    for (int k = 0; k < int(m_window.tabe.size()); ++k) {
        const ValueLabel* label = m_window.tabe[k];
        const QColor colour = label->palette().color(QPalette::WindowText);
        const bool red = colour == Red;
        if (k == NameRecord::Sesso ? red : !red && colour != Black)
            problems.append(QStringLiteral("tabe(%1) is %2").arg(k).arg(colour.name()));
        // The width the value takes in the label's font, against the room the label has.
        if (k >= 1 && k <= 5 && !lastHit.isEmpty()) {
            const int width = QFontMetrics(label->font()).horizontalAdvance(lastHit.at(k));
            const bool tooWide = width * windowsize::TwipsPerPixel > ValueRoom;
            if (red != tooWide)
                problems.append(QStringLiteral("tabe(%1) is %2 with a value %3 pixels wide")
                                    .arg(k)
                                    .arg(red ? "red" : "black")
                                    .arg(width));
        }
    }
}

// Tooltips: the whole value on a red label the mouse passed over, none on a black one.
void SessionInvariants::checkTooltips(const After& a, QStringList& problems) const
{
    for (int k : a.record.hovered) {
        const ValueLabel* label = m_window.tabe[k];
        const bool red = isRed(label);
        const QString tip = label->toolTip();
        if (red)
            ++a.coverage.redHovers;
        if (red && tip != label->caption())
            problems.append(
                QStringLiteral("red tabe(%1) has the tooltip %2").arg(k).arg(readable(tip)));
        if (!red && !tip.isEmpty())
            problems.append(
                QStringLiteral("black tabe(%1) has the tooltip %2").arg(k).arg(readable(tip)));
    }
    if (a.record.restLabel >= 0) {
        const int k = a.record.restLabel;
        const bool red = isRed(m_window.tabe[k]);
        ++(red ? a.coverage.redRests : a.coverage.blackRests);
        if (red && !QToolTip::isVisible())
            problems.append(QStringLiteral("no tooltip shows over red tabe(%1)").arg(k));
        if (!red && a.record.restAccepted)
            problems.append(QStringLiteral("a tooltip was shown for black tabe(%1)").arg(k));
    }
}
