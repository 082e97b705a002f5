// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleControls.h"

#include "AccessibleEvents.h"
#include "AccessibleFactory.h"
#include "AtSpiBridge.h"
#include "DescribedWindow.h"
#include "SearchAnnouncer.h"
#include "SimpleWidgets.h"
#include "ValueLabel.h"
#include "ValueRows.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace {

using Kind = DescribedWindow::Kind;

// The rows below the blue line, captions and values, as the window handed them over.
QList<QWidget*> rowsOf(const AccessibleControls::Controls& controls)
{
    QList<QWidget*> rows;
    for (std::size_t k = 1; k < controls.values.size(); ++k)
        rows << controls.captions[k] << controls.values[k];
    return rows;
}

QString valueFor(const ValueLabels& tabe, std::size_t k, const char* caption)
{
    const ValueLabel* label = tabe[k];
    const QString value = label->caption();
    // A value that ends a sentence of its own ends where its sentence does.
    return QStringLiteral("%1%2: %3%4")
        .arg(QString::fromUtf8(caption),
             shownCutOff(*label) ? QStringLiteral(", testo tagliato") : QString(), value,
             value.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

// The label of a combo box's edit field, never shown, that holds the combo box's name: a screen
// reader that tells where the focus is names the field by what labels it. It reads the label of an
// empty field in place of its text as the focus arrives, as if the field held the name; so the
// label is empty while the field is, but for a field that the user empties while the focus stays
// in it, which keeps its label: it is still the field they were told of.
class FieldLabel : public QObject
{
public:
    explicit FieldLabel(QComboBox* combo)
        : QObject(combo), m_combo(combo), m_label(new QLabel(combo)),
          m_name(combo->accessibleName())
    {
        m_label->hide();
        m_label->setBuddy(combo->lineEdit());
        follow();
        // The combo box takes the focus and hands its events on to the field.
        combo->installEventFilter(this);
        connect(combo->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!text.isEmpty() || !m_combo->hasFocus())
                follow();
        });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            follow();
        return false;
    }

private:
    void follow() { m_label->setText(m_combo->currentText().isEmpty() ? QString() : m_name); }

    QComboBox* const m_combo;
    QLabel* const m_label;
    const QString m_name;
};

void tellDescriptionChanged(QComboBox* combo)
{
    QAccessibleEvent event(combo, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void AccessibleControls::announceSearchResult(bool found)
{
    const ValueLabels& tabe = m_controls.values;
    // The values whose cut-off state has changed have a new name and description, and so has
    // the caption beside them, which is what a screen reader reads first of their line.
    for (std::size_t k = 1; k < tabe.size(); ++k) {
        const bool cutOff = shownCutOff(*tabe[k]);
        if (cutOff == m_toldCutOff[k])
            continue;
        m_toldCutOff[k] = cutOff;
        QLabel* caption = m_controls.captions[k];
        caption->setAccessibleName(
            cutOff ? caption->text().chopped(1) + QStringLiteral(", testo tagliato:") : QString());
        for (QAccessible::Event change :
             {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
            QAccessibleEvent event(tabe[k], change);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (!found) {
        m_announcer->announce(QStringLiteral("Nome non trovato"), QString());
        return;
    }
    // In the order of the rows on the screen.
    QStringList values{valueFor(tabe, NameRecord::Sesso, "Sesso")};
    static constexpr std::array<const char*, 5> captions{"Provenienza", "Diffusione", "Derivazione",
                                                         "Famoso per", "Onomastico"};
    for (std::size_t k = 1; k <= captions.size(); ++k)
        values << valueFor(tabe, k, captions[k - 1]);
    m_announcer->announce(tabe[NameRecord::Nome]->caption(), values.join(QLatin1Char(' ')));
}

void AccessibleControls::announceNameFieldEmptied()
{
    // A screen reader speaks a notification at once, over what it was saying: the filter's new
    // text, which the notification therefore says again.
    m_announcer->announce(
        QStringLiteral("%1: la casella Nome ora è vuota").arg(m_controls.filter->currentText()),
        QString());
}

void AccessibleControls::announceToolTip(const ValueLabel& label)
{
    if (label.toolTip().isEmpty())
        return;
    // The same tooltip shown again, as the mouse rests on the label, is not told again.
    const QString message = label.accessibleName();
    if (m_announcer->message() == message && m_announcer->details() == label.toolTip())
        return;
    m_announcer->announce(message, label.toolTip());
}

void AccessibleControls::announceValueRowsShown(bool shown)
{
    if (m_rows->shown() == shown)
        return;
    m_rows->setShown(shown);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(m_rows,
                           shown ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&event);
}

void AccessibleControls::valuesHiddenByFocus(QComboBox* combo)
{
    m_described->setValuesHiddenOn(combo);
    // Told before the focus is, so that a screen reader that keeps descriptions reads this one.
    if (QAccessible::isActive())
        tellDescriptionChanged(combo);
}

void AccessibleControls::focusLeft(QComboBox* combo)
{
    if (m_described->valuesHiddenOn() != combo)
        return;
    m_described->setValuesHiddenOn(nullptr);
    // Told once the focus has moved on, so that a screen reader does not speak the description of
    // the control it is leaving.
    if (QAccessible::isActive())
        QTimer::singleShot(0, combo, [combo] { tellDescriptionChanged(combo); });
}

AccessibleControls::AccessibleControls(const Controls& controls)
    : m_controls(controls), m_described(new DescribedWindow(controls.window)),
      m_announcer(new SearchAnnouncer(controls.window)),
      m_rows(new ValueRows(controls.window, rowsOf(controls)))
{
    QAccessible::installFactory(accessibleInterfaceFor);
    filterAccessibleEvents();
    tendAtSpiBridge();

    m_described->describe(controls.window, Kind::Window);
    m_described->setRows(m_rows);
    for (std::size_t k = 1; k < controls.values.size(); ++k) {
        m_described->describe(controls.captions[k], Kind::Caption);
        m_described->describe(controls.values[k], Kind::Value);
    }
    QComboBox* const nameField = controls.nameField;
    QComboBox* const filter = controls.filter;
    m_described->describe(controls.line, Kind::Decoration);
    m_described->describe(controls.hiddenNameField, Kind::CoveredField);
    for (QComboBox* combo : {nameField, filter}) {
        m_described->describe(combo, Kind::ComboBox);
        m_described->describe(combo->lineEdit(), Kind::LineEdit);
    }
    for (QComboBox* combo : {filter, nameField}) {
        holdBackPickedText(combo);
        letScreenReaderHearEnter(combo);
        letScreenReaderTakeItsKeys(combo);
    }

    const auto describe = [](QWidget* control, const char* name, const char* description) {
        control->setAccessibleName(QString::fromUtf8(name));
        control->setAccessibleDescription(QString::fromUtf8(description));
    };
    // The role of a combo box says that it has a list, not how to open it.
    describe(nameField, "Nome",
             "Il nome di persona da cercare: si scrive, o si sceglie dall'elenco dei nomi, che "
             "Alt+Freccia giù apre");
    // The keys typed at start-up go into NomeT, and "Trova" looks up what it holds: to a screen
    // reader it is a name field too, and one that a sighted user never sees. (The edit fields of
    // the combo boxes go by the combo box's name: with a name of their own, a screen reader reads
    // an empty field as holding its name.)
    describe(controls.hiddenNameField, "Nome",
             "Il nome che Trova cerca. Questo campo non si vede: sta sotto la casella Nome, che "
             "può mostrare un altro testo. Con Tab si va a Trova, alla casella Sesso da elencare "
             "e alla casella Nome");
    describe(filter, "Sesso da elencare",
             "Quali nomi offre l'elenco della casella Nome: M i maschili, F i femminili, M/F "
             "tutti; Alt+Freccia giù apre le scelte");
    // Each edit field is labelled with its combo box's name (see FieldLabel).
    for (QComboBox* combo : {nameField, filter})
        new FieldLabel(combo);
    describe(controls.trova, "Trova",
             "Cerca il nome e ne mostra provenienza, diffusione, derivazione, personaggi famosi, "
             "onomastico e sesso");

    static constexpr std::array<const char*, NameRecord::FieldCount> captions{
        nullptr, "Provenienza", "Diffusione", "Derivazione", "Famoso per", "Onomastico", "Sesso"};
    for (std::size_t k = 1; k < captions.size(); ++k)
        controls.values[k]->setAccessibleName(QString::fromUtf8(captions[k]));
}
