// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a user meets it: start-up, typing and picking a name, "Trova", the sex filter,
// the focus collapsing the window, and the red values with their tooltips. Keys, clicks and
// mouse moves go to the real widgets on the offscreen platform.

#include "Form1.h"
#include "ValueLabel.h"
#include "WindowSizes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>
#include <memory>

namespace {

const QColor kRedText(255, 0, 0);
const QColor kBlackText(0, 0, 0);

QColor colourOf(const QWidget* label)
{
    return label->palette().color(QPalette::WindowText);
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

class Form1BehaviourTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsCollapsedWithTheListsInPlace();
    void keysTypedAtStartUpGoIntoTheHiddenField();
    void typingInTheNameFieldIsCopiedWhole();
    void pickingANameCopiesIt();
    void theFilterRebuildsTheList();
    void ioneIsTheMaleRecordAlsoUnderF();
    void trovaExpandsOnAHitAndCollapsesOnAMiss();
    void aComboBoxTakingTheFocusCollapses();
    void tabMovesTheFocusRound();
    void enterAndFocusChangeNothingTyped();
    void clearingTheListKeepsTheFieldsEqual();
    void longValuesAreRedWithTheirTextAsTooltip();
    void blackValuesHaveNoTooltip();
    void aLabelThatTurnsBlackLosesItsTooltip();

private:
    void show();
    void clickInto(QComboBox* combo);
    void pick(QComboBox* combo, const QString& item);
    void typeIntoNameField(const QString& text);
    void search(const QString& name);
    void hoverOver(QWidget* label);
    bool collapsed() const;
    bool expanded() const;

    std::unique_ptr<Form1> form;
};

void Form1BehaviourTest::init()
{
    // Any warning fails, except the offscreen platform's notes on what it cannot do with
    // windows (size hints, raising a popup, grabbing the keyboard for it).
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the "
        "keyboard)$)")));
    form = std::make_unique<Form1>();
}

void Form1BehaviourTest::cleanup()
{
    form.reset();
}

void Form1BehaviourTest::show()
{
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

bool Form1BehaviourTest::collapsed() const
{
    return form->outerWidth() == FormWidth && form->outerHeight() == CollapsedHeight &&
           form->size() == QSize(293, 32);
}

bool Form1BehaviourTest::expanded() const
{
    return form->outerWidth() == FormWidth && form->outerHeight() == ExpandedHeight &&
           form->size() == QSize(293, 139);
}

// A click into the combo box's edit field.
void Form1BehaviourTest::clickInto(QComboBox* combo)
{
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
}

// Opens the combo box's list with its drop-down button and clicks the item.
void Form1BehaviourTest::pick(QComboBox* combo, const QString& item)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const int row = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY(row >= 0);
    const QModelIndex index = combo->model()->index(row, 0);
    view->scrollTo(index);
    // The list ignores a release that comes as quickly as the end of the opening click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTRY_VERIFY(!view->isVisible());
}

void Form1BehaviourTest::typeIntoNameField(const QString& text)
{
    clickInto(form->Combo2);
    QTest::keyClicks(form->Combo2->lineEdit(), text);
}

void Form1BehaviourTest::search(const QString& name)
{
    typeIntoNameField(name);
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    form->Combo2->lineEdit()->clear();
}

void Form1BehaviourTest::hoverOver(QWidget* label)
{
    QTest::mouseMove(label, QPoint(2, 2));
    QTest::mouseMove(label, QPoint(4, 3));
}

void Form1BehaviourTest::startsCollapsedWithTheListsInPlace()
{
    QVERIFY(collapsed());
    QCOMPARE(form->Combo1->currentText(), QStringLiteral("M/F"));
    QCOMPARE(itemsOf(form->Combo1), (QStringList{"M/F", "M", "F"}));
    QCOMPARE(form->Combo1->currentIndex(), -1);
    QCOMPARE(form->Combo2->currentText(), QString());
    QCOMPARE(form->Combo2->currentIndex(), -1);
    const QStringList names = itemsOf(form->Combo2);
    QCOMPARE(names.size(), 997);
    QCOMPARE(names.first(), QStringLiteral("Abigail"));
    QCOMPARE(names.last(), QStringLiteral("Zoe"));
    QCOMPARE(form->NomeT->text(), QString());
    for (ValueLabel* label : form->tabe)
        QCOMPARE(label->caption(), QString());

    show();
    QVERIFY(collapsed());
    QCOMPARE(QApplication::focusWidget(), form->NomeT);
}

void Form1BehaviourTest::keysTypedAtStartUpGoIntoTheHiddenField()
{
    show();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zoe"));
    QCOMPARE(form->NomeT->text(), QStringLiteral("zoe"));
    QCOMPARE(form->Combo2->currentText(), QString()); // the field the user sees stays empty
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    QVERIFY(expanded());
    QCOMPARE(form->tabe[0]->caption(), QStringLiteral("Zoe"));
}

void Form1BehaviourTest::typingInTheNameFieldIsCopiedWhole()
{
    show();
    typeIntoNameField(QStringLiteral("aDa"));
    QCOMPARE(form->NomeT->text(), QStringLiteral("aDa"));
    // No completion: the text stays as typed, also where it begins a stored name.
    QTest::keyClicks(form->Combo2->lineEdit(), QStringLiteral("l"));
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("aDal"));
    QCOMPARE(form->NomeT->text(), QStringLiteral("aDal"));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form->Combo2->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(form->NomeT->text(), QString());

    // A paste of a whole field's worth of text arrives whole.
    const QString pasted(32767, u'x');
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(form->Combo2->lineEdit(), QKeySequence::Paste);
    QCOMPARE(form->Combo2->currentText().size(), form->Combo2->lineEdit()->maxLength());
    QCOMPARE(form->NomeT->text(), form->Combo2->currentText());
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    QVERIFY(collapsed());
}

void Form1BehaviourTest::pickingANameCopiesIt()
{
    show();
    pick(form->Combo2, QStringLiteral("Zoe"));
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("Zoe"));
    QCOMPARE(form->NomeT->text(), QStringLiteral("Zoe"));
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    QVERIFY(expanded());
    QCOMPARE(form->tabe[0]->caption(), QStringLiteral("Zoe"));

    // With the arrow keys too.
    clickInto(form->Combo2);
    QTest::keyClick(form->Combo2, Qt::Key_Up);
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("Zita"));
    QCOMPARE(form->NomeT->text(), QStringLiteral("Zita"));
}

void Form1BehaviourTest::theFilterRebuildsTheList()
{
    show();
    pick(form->Combo1, QStringLiteral("M"));
    QCOMPARE(form->Combo2->count(), 476);
    QCOMPARE(form->Combo2->itemText(0), QStringLiteral("Abramo"));
    pick(form->Combo1, QStringLiteral("F"));
    QCOMPARE(form->Combo2->count(), 521);
    pick(form->Combo1, QStringLiteral("F"));
    QCOMPARE(form->Combo2->count(), 521); // the same filter again does not grow the list
    pick(form->Combo1, QStringLiteral("M/F"));
    QCOMPARE(form->Combo2->count(), 997);
    QCOMPARE(itemsOf(form->Combo2).count(QStringLiteral("Ione")), 2);

    // Typing into the filter's field runs nothing; a text that is no filter lists nothing once
    // the list is rebuilt from it.
    clickInto(form->Combo1);
    QTest::keyClick(form->Combo1->lineEdit(), Qt::Key_End);
    QTest::keyClicks(form->Combo1->lineEdit(), QStringLiteral(" "));
    QCOMPARE(form->Combo1->currentText(), QStringLiteral("M/F "));
    QCOMPARE(form->Combo2->count(), 997);
    QCOMPARE(form->Combo1->count(), 3);
}

void Form1BehaviourTest::ioneIsTheMaleRecordAlsoUnderF()
{
    show();
    pick(form->Combo1, QStringLiteral("F"));
    pick(form->Combo2, QStringLiteral("Ione"));
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    QVERIFY(expanded());
    QCOMPARE(form->tabe[6]->caption(), QStringLiteral("Maschile"));
}

void Form1BehaviourTest::trovaExpandsOnAHitAndCollapsesOnAMiss()
{
    show();
    search(QStringLiteral("ada"));
    QVERIFY(expanded());
    QCOMPARE(form->tabe[0]->caption(), QStringLiteral("Ada"));
    QVERIFY(!form->tabe[0]->isVisible());
    for (int k = 1; k <= 6; ++k)
        QVERIFY(!form->tabe[k]->caption().isEmpty());

    search(QStringLiteral("Adal"));
    QVERIFY(collapsed());
    for (ValueLabel* label : form->tabe)
        QCOMPARE(label->caption(), QString());

    search(QString());
    QVERIFY(collapsed());
}

void Form1BehaviourTest::aComboBoxTakingTheFocusCollapses()
{
    show();
    for (QComboBox* combo : {form->Combo1, form->Combo2}) {
        search(QStringLiteral("Dalia"));
        QVERIFY(expanded());
        QCOMPARE(QApplication::focusWidget(), form->Command1);
        clickInto(combo);
        QVERIFY(collapsed());
        // The values stay, out of view, until the next search.
        QCOMPARE(form->tabe[0]->caption(), QStringLiteral("Dalia"));

        // A further click into the combo box that has the focus changes nothing.
        form->setOuterHeight(ExpandedHeight);
        clickInto(combo);
        QVERIFY(expanded());
    }

    // The drop-down button takes the focus as well; opening and closing the list gives it back
    // without a new arrival.
    search(QStringLiteral("Dalia"));
    QVERIFY(expanded());
    QStyleOptionComboBox option;
    option.initFrom(form->Combo2);
    option.editable = true;
    const QRect arrow = form->Combo2->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, form->Combo2);
    QTest::mouseClick(form->Combo2, Qt::LeftButton, {}, arrow.center());
    QVERIFY(collapsed());
    QTRY_VERIFY(form->Combo2->view()->isVisible());
    form->setOuterHeight(ExpandedHeight);
    QTest::keyClick(form->Combo2->view(), Qt::Key_Escape);
    QTRY_VERIFY(!form->Combo2->view()->isVisible());
    QCOMPARE(QApplication::focusWidget(), form->Combo2);
    QVERIFY(expanded());
}

void Form1BehaviourTest::tabMovesTheFocusRound()
{
    show();
    const std::pair<QWidget*, bool> steps[] = {
        {form->Command1, false}, {form->Combo1, true}, {form->Combo2, true}, {form->NomeT, false}};
    for (const auto& [next, collapses] : steps) {
        form->setOuterHeight(ExpandedHeight);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(collapsed(), collapses);
    }
}

void Form1BehaviourTest::enterAndFocusChangeNothingTyped()
{
    show();
    // Enter neither searches nor picks the list's "Ada" for the typed "ada", nor adds an item.
    typeIntoNameField(QStringLiteral("ada"));
    QTest::keyClick(form->Combo2->lineEdit(), Qt::Key_Return);
    QTest::keyClick(form->Combo2->lineEdit(), Qt::Key_Enter);
    QVERIFY(collapsed());
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("ada"));
    QCOMPARE(form->Combo2->count(), 997);
    // Leaving the field keeps the text as typed as well.
    QTest::keyClick(form->Combo2->lineEdit(), Qt::Key_Tab);
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("ada"));
    QCOMPARE(form->NomeT->text(), QStringLiteral("ada"));

    clickInto(form->Combo1);
    QTest::keyClick(form->Combo1->lineEdit(), Qt::Key_End);
    QTest::keyClick(form->Combo1->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(form->Combo1->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(form->Combo1->lineEdit(), Qt::Key_Return);
    QCOMPARE(form->Combo1->currentText(), QStringLiteral("M"));
    QCOMPARE(form->Combo1->count(), 3);
    QCOMPARE(form->Combo2->count(), 997);
}

void Form1BehaviourTest::clearingTheListKeepsTheFieldsEqual()
{
    show();
    // Typed text: Qt keeps it when the list is rebuilt.
    typeIntoNameField(QStringLiteral("Ada"));
    pick(form->Combo1, QStringLiteral("M"));
    QCOMPARE(form->Combo2->currentText(), QStringLiteral("Ada"));
    QCOMPARE(form->NomeT->text(), form->Combo2->currentText());

    // A picked name: clearing the list takes the selection, and Qt empties the field with it.
    pick(form->Combo2, QStringLiteral("Zeno"));
    QCOMPARE(form->NomeT->text(), QStringLiteral("Zeno"));
    pick(form->Combo1, QStringLiteral("F"));
    QCOMPARE(form->Combo2->currentText(), QString());
    QCOMPARE(form->NomeT->text(), QString());
    QCOMPARE(form->Combo2->currentIndex(), -1);
}

void Form1BehaviourTest::longValuesAreRedWithTheirTextAsTooltip()
{
    show();
    search(QStringLiteral("Gherardo"));
    QVERIFY(expanded());
    const QColor expected[] = {kBlackText, kBlackText, kBlackText, kRedText, kRedText, kBlackText};
    for (int k = 0; k <= 5; ++k)
        QCOMPARE(colourOf(form->tabe[k]), expected[k]);

    hoverOver(form->tabe[4]);
    QCOMPARE(form->tabe[4]->toolTip(), form->tabe[4]->caption());
    QCOMPARE(form->tabe[4]->caption().size(), 175);
    hoverOver(form->tabe[1]);
    QCOMPARE(form->tabe[1]->toolTip(), QString());

    // The longest value of the table shows whole.
    search(QStringLiteral("Cataldo"));
    hoverOver(form->tabe[4]);
    QCOMPARE(form->tabe[4]->toolTip().size(), 255);
    QCOMPARE(form->tabe[4]->toolTip(), form->tabe[4]->caption());
}

void Form1BehaviourTest::blackValuesHaveNoTooltip()
{
    show();
    search(QStringLiteral("Dalia"));
    for (int k = 0; k <= 5; ++k)
        QCOMPARE(colourOf(form->tabe[k]), kBlackText);
    for (int k = 1; k <= 6; ++k) {
        hoverOver(form->tabe[k]);
        QCOMPARE(form->tabe[k]->toolTip(), QString());
    }
    // The sex label is never marked, whatever the value.
    search(QStringLiteral("Cataldo"));
    hoverOver(form->tabe[6]);
    QCOMPARE(form->tabe[6]->toolTip(), QString());
}

void Form1BehaviourTest::aLabelThatTurnsBlackLosesItsTooltip()
{
    show();
    search(QStringLiteral("Gherardo"));
    hoverOver(form->tabe[3]);
    QVERIFY(!form->tabe[3]->toolTip().isEmpty());
    search(QStringLiteral("Dalia"));
    QCOMPARE(colourOf(form->tabe[3]), kBlackText);
    QVERIFY(!form->tabe[3]->toolTip().isEmpty()); // until the mouse passes again
    hoverOver(form->tabe[3]);
    QCOMPARE(form->tabe[3]->toolTip(), QString());
}

QTEST_MAIN(Form1BehaviourTest)
#include "Form1BehaviourTest.moc"
