// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleControls.h"

#include "Form1.h"
#include "ValueLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace {

// The window as a frame whose children are the widgets a person can see. NomeT lies beneath
// Combo2, and tabe(0) and Dir1 never show, so they are left out. NomeT keeps its own interface:
// a screen reader still names it when it holds the focus, as it does at start-up.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(Form1* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> shownChildren() const
    {
        const auto* form = static_cast<const Form1*>(widget());
        QList<QWidget*> shown;
        for (QObject* object : form->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !child->isHidden() && child != form->NomeT)
                shown.append(child);
        }
        return shown;
    }
};

// The name field and the sex filter, named for what they are. Qt's own interface for a combo box
// on Linux gives the text it holds as its name and leaves the caption to a label beside it, which
// the sex filter has not; so this one keeps the name and gives the text as the value. The
// children are Qt's: the drop-down list, then the edit field, which is where the focus goes.
class ComboAccessible : public QAccessibleWidget
{
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        return combo()->lineEdit() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.editable = combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// A value label: read-only text named after its caption. It is off the screen while it lies
// outside the window, as all of them do while the window is collapsed.
class ValueAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ValueAccessible(ValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        if (label()->isVisible() && label()->visibleRegion().isEmpty())
            state.offscreen = true;
        return state;
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(which);
    }

    // QAccessibleTextInterface: the value, with no caret and no selection.
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    QString text(int startOffset, int endOffset) const override
    {
        const QString value = shown();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(value.size()));
        endOffset = endOffset < 0
                        ? static_cast<int>(value.size())
                        : std::clamp(endOffset, startOffset, static_cast<int>(value.size()));
        return value.mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(shown().size()); }

    QRect characterRect(int offset) const override
    {
        const QString value = shown();
        if (offset < 0 || offset >= value.size())
            return {};
        const QFontMetrics metrics(label()->font());
        const QPoint topLeft =
            label()->mapToGlobal(QPoint(metrics.horizontalAdvance(value.left(offset)), 0));
        return {topLeft, QSize(metrics.horizontalAdvance(value.at(offset)), metrics.height())};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QString value = shown();
        const QPoint local = label()->mapFromGlobal(point);
        const QFontMetrics metrics(label()->font());
        if (local.y() < 0 || local.y() >= metrics.height() || local.x() < 0)
            return -1;
        for (int offset = 0; offset < value.size(); ++offset) {
            if (local.x() < metrics.horizontalAdvance(value.left(offset + 1)))
                return offset;
        }
        return -1;
    }

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const ValueLabel* label() const { return static_cast<const ValueLabel*>(widget()); }
    QString shown() const { return label()->caption(); }
};

QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("ValueLabel"))
        return new ValueAccessible(static_cast<ValueLabel*>(object));
    if (className == QLatin1String("Form1"))
        return new WindowAccessible(static_cast<Form1*>(object));
    if (className == QLatin1String("QComboBox")) {
        const auto* form = qobject_cast<const Form1*>(object->parent());
        if (form && (object == form->Combo1 || object == form->Combo2))
            return new ComboAccessible(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

} // namespace

void describeForAssistiveTechnology(Form1& form)
{
    QAccessible::installFactory(accessibleInterfaceFor);

    const auto describe = [](QWidget* control, const char* name, const char* description) {
        control->setAccessibleName(QString::fromUtf8(name));
        control->setAccessibleDescription(QString::fromUtf8(description));
    };
    // The keys typed at start-up go into NomeT, and "Trova" looks up what it holds: to a
    // screen reader it is the name field too.
    const char* const nameHelp =
        "Il nome di persona da cercare: si scrive o si sceglie dall'elenco";
    describe(form.Combo2, "Nome", nameHelp);
    describe(form.Combo2->lineEdit(), "Nome", nameHelp);
    describe(form.NomeT, "Nome", nameHelp);
    const char* const filterHelp =
        "Quali nomi offre l'elenco: M i maschili, F i femminili, M/F tutti";
    describe(form.Combo1, "Sesso da elencare", filterHelp);
    describe(form.Combo1->lineEdit(), "Sesso da elencare", filterHelp);
    describe(form.Command1, "Trova",
             "Cerca il nome e ne mostra provenienza, diffusione, derivazione, personaggi famosi, "
             "onomastico e sesso");

    static constexpr std::array<const char*, 7> captions{
        nullptr, "Provenienza", "Diffusione", "Derivazione", "Famoso per", "Onomastico", "Sesso"};
    for (std::size_t k = 1; k < captions.size(); ++k)
        form.tabe[k]->setAccessibleName(QString::fromUtf8(captions[k]));
}
