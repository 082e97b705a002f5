// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology finds of the window, read in the program through Qt's accessibility
// interfaces on the offscreen platform: the tree without the hidden and covered widgets, the
// names of the controls whatever they hold, and the values as text named by their captions.

#include "Form1.h"
#include "ValueLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

const char* const kCaptions[] = {"Provenienza", "Diffusione", "Derivazione",
                                 "Famoso per",  "Onomastico", "Sesso"};

} // namespace

class Form1AccessibleTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theTreeHoldsWhatAPersonSees();
    void theControlsKeepTheirNamesWhateverTheyHold();
    void theComboBoxesOpenTheirListThroughTheirAction();
    void eachValueIsTextNamedByItsCaption();
    void theTextOfAValueIsReadInPieces();
    void valuesAreOffTheScreenWhileTheWindowIsCollapsed();

private:
    void show();
    void search(const QString& name);
    QAccessibleTextInterface* valueText(int row) const;

    std::unique_ptr<Form1> form;
};

void Form1AccessibleTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the "
        "keyboard)$)")));
    form = std::make_unique<Form1>();
}

void Form1AccessibleTest::cleanup()
{
    form.reset();
}

void Form1AccessibleTest::show()
{
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

// Types the name where the keys go at start-up and presses "Trova".
void Form1AccessibleTest::search(const QString& name)
{
    form->NomeT->setText(name);
    QTest::mouseClick(form->Command1, Qt::LeftButton);
}

// The text of the value row 0 to 5, tabe(1) to tabe(6).
QAccessibleTextInterface* Form1AccessibleTest::valueText(int row) const
{
    return accessible(form->tabe[std::size_t(row + 1)])->textInterface();
}

void Form1AccessibleTest::theTreeHoldsWhatAPersonSees()
{
    show();
    QAccessibleInterface* window = accessible(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Virabel"));

    QList<QObject*> listed;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        QVERIFY(child);
        QCOMPARE(window->indexOfChild(child), i);
        QCOMPARE(child->parent(), window);
        listed << child->object();
    }
    // Not NomeT, tabe(0) or Dir1.
    QList<QObject*> shown{
        form->Line1,   form->Label1,  form->Label2,   form->Label3,  form->Label4, form->Label5,
        form->Label6,  form->Label7,  form->Command1, form->Combo1,  form->Combo2, form->tabe[1],
        form->tabe[2], form->tabe[3], form->tabe[4],  form->tabe[5], form->tabe[6]};
    std::sort(listed.begin(), listed.end());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(listed, shown);

    // NomeT, beneath Combo2, is not listed, but still answers for itself when it has the focus,
    // as it has at start-up; what lies under the pointer there is the name field one sees.
    QCOMPARE(QApplication::focusWidget(), form->NomeT);
    QAccessibleInterface* covered = accessible(form->NomeT);
    QCOMPARE(window->indexOfChild(covered), -1);
    QCOMPARE(window->focusChild(), covered);
    QCOMPARE(covered->text(QAccessible::Name), QStringLiteral("Nome"));
    QVERIFY(covered->editableTextInterface());
    const QPoint middle = form->NomeT->mapToGlobal(form->NomeT->rect().center());
    QCOMPARE(window->childAt(middle.x(), middle.y()), accessible(form->Combo2));
}

void Form1AccessibleTest::theControlsKeepTheirNamesWhateverTheyHold()
{
    show();
    struct Control
    {
        QWidget* widget;
        const char* name;
        QAccessible::Role role;
    };
    const Control controls[] = {{form->Combo2, "Nome", QAccessible::ComboBox},
                                {form->Combo1, "Sesso da elencare", QAccessible::ComboBox},
                                {form->Command1, "Trova", QAccessible::Button}};

    form->Combo2->lineEdit()->setText(QStringLiteral("gherardo"));
    for (const Control& control : controls) {
        QAccessibleInterface* iface = accessible(control.widget);
        QCOMPARE(iface->role(), control.role);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(control.name));
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());
        QVERIFY(iface->state().focusable);
    }
    QCOMPARE(accessible(form->Combo2)->text(QAccessible::Value), QStringLiteral("gherardo"));
    QCOMPARE(accessible(form->Combo1)->text(QAccessible::Value), QStringLiteral("M/F"));

    // The focus of a combo box is its edit field, named as the combo box is.
    for (QComboBox* combo : {form->Combo1, form->Combo2}) {
        QAccessibleInterface* iface = accessible(combo);
        QCOMPARE(iface->childCount(), 2);
        QAccessibleInterface* field = iface->focusChild();
        QCOMPARE(field, accessible(combo->lineEdit()));
        QCOMPARE(iface->child(1), field);
        QCOMPARE(iface->indexOfChild(field), 1);
        QCOMPARE(iface->child(0), accessible(combo->view()));
        QCOMPARE(field->text(QAccessible::Name), iface->text(QAccessible::Name));
        QCOMPARE(field->text(QAccessible::Value), combo->currentText());
    }
}

void Form1AccessibleTest::theComboBoxesOpenTheirListThroughTheirAction()
{
    show();
    QAccessibleInterface* filter = accessible(form->Combo1);
    QAccessibleActionInterface* actions = filter->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    QVERIFY(!filter->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(form->Combo1->view()->isVisible());
    QVERIFY(filter->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!form->Combo1->view()->isVisible());
    QVERIFY(!filter->state().expanded);
}

void Form1AccessibleTest::eachValueIsTextNamedByItsCaption()
{
    show();
    for (const QString& name : {QStringLiteral("gherardo"), QStringLiteral("Zoe")}) {
        search(name);
        QCOMPARE(form->tabe[0]->caption().toLower(), name.toLower());
        for (int row = 0; row < 6; ++row) {
            QAccessibleInterface* iface = accessible(form->tabe[std::size_t(row + 1)]);
            QCOMPARE(iface->role(), QAccessible::StaticText);
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(kCaptions[row]));
            const QString shown = form->tabe[std::size_t(row + 1)]->caption();
            QVERIFY(!shown.isEmpty());
            QCOMPARE(iface->text(QAccessible::Value), shown);
            QAccessibleTextInterface* text = valueText(row);
            QVERIFY(text);
            QCOMPARE(text->characterCount(), int(shown.size()));
            QCOMPARE(text->text(0, text->characterCount()), shown);
            QCOMPARE(text->selectionCount(), 0);
            QVERIFY(iface->state().readOnly);
        }
    }
    QCOMPARE(valueText(5)->text(0, -1), QStringLiteral("Femminile"));

    search(QStringLiteral("nessuno"));
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(valueText(row)->characterCount(), 0);
        QCOMPARE(valueText(row)->text(0, -1), QString());
    }
}

void Form1AccessibleTest::theTextOfAValueIsReadInPieces()
{
    show();
    search(QStringLiteral("gherardo"));
    QAccessibleTextInterface* text = valueText(0);
    const QString shown = QStringLiteral("Nome medievale");
    QCOMPARE(text->text(0, -1), shown);

    // Ranges past either end are cut to the text; -1 as the end means the end.
    const struct
    {
        int start, end;
        QString expected;
    } ranges[] = {{0, 4, "Nome"}, {5, -1, "medievale"}, {-3, 4, "Nome"}, {10, 1000, "vale"},
                  {4, 2, ""},     {14, 14, ""},         {20, 30, ""}};
    for (const auto& range : ranges)
        QCOMPARE(text->text(range.start, range.end), range.expected);

    int start = -1, end = -1;
    QCOMPARE(text->textAtOffset(7, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("medievale"));
    QCOMPARE(start, 5);
    QCOMPARE(end, 14);

    // Each character's box lies on the label, left to right, and finds its character again.
    const QRect label(form->tabe[1]->mapToGlobal(QPoint(0, 0)), form->tabe[1]->size());
    int previousLeft = label.left() - 1;
    for (int offset = 0; offset < shown.size(); ++offset) {
        const QRect box = text->characterRect(offset);
        QVERIFY2(!box.isEmpty(), qPrintable(QString::number(offset)));
        QVERIFY(box.left() > previousLeft);
        QVERIFY(label.contains(box.center()));
        QCOMPARE(text->offsetAtPoint(box.center()), offset);
        previousLeft = box.left();
    }
    QCOMPARE(text->characterRect(int(shown.size())), QRect());
    QCOMPARE(text->characterRect(-1), QRect());
    QCOMPARE(text->offsetAtPoint(QPoint(label.right() + 5, label.top() + 2)), -1);
    QCOMPARE(text->offsetAtPoint(QPoint(label.left() + 2, label.top() - 5)), -1);
}

void Form1AccessibleTest::valuesAreOffTheScreenWhileTheWindowIsCollapsed()
{
    const auto offscreen = [this] {
        QList<bool> rows;
        for (int row = 1; row <= 6; ++row)
            rows << accessible(form->tabe[std::size_t(row)])->state().offscreen;
        return rows;
    };
    const QList<bool> allOff(6, true);
    const QList<bool> allOn(6, false);

    show();
    QCOMPARE(offscreen(), allOff);
    search(QStringLiteral("gherardo"));
    QCOMPARE(offscreen(), allOn);
    // The focus arriving in a combo box collapses the window.
    QTest::mouseClick(form->Combo1->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(offscreen(), allOff);
    QVERIFY(!accessible(form->tabe[1])->state().invisible);
}

QTEST_MAIN(Form1AccessibleTest)
#include "Form1AccessibleTest.moc"
