// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SessionModel.h"

#include "ActionRecord.h"
#include "FilledTable.h"
#include "SessionAction.h"
#include "SessionCoverage.h"
#include "SessionWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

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
