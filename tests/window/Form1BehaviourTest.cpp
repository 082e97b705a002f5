// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a user meets it: start-up, typing and picking a name, "Trova" and what it shows,
// the sex filter, the focus collapsing the window, and the red values with their tooltips. Keys,
// clicks and mouse moves go to the real widgets on the offscreen platform.

#include "FilledTable.h"
#include "Form1.h"
#include "NameRecord.h"
#include "ValueLabel.h"
#include "WindowTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <memory>
#include <tuple>

namespace {

using windowtest::isCollapsed;
using windowtest::isExpanded;

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);
const QColor Green(0, 128, 0);

QColor colourOf(const QWidget* label)
{
    return label->palette().color(QPalette::WindowText);
}

void setColour(QWidget* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList fieldTexts(QStringView name)
{
    QStringList texts;
    for (QStringView field : fieldsOf(name))
        texts << field.toString();
    return texts;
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
    void aListOpensOnTheItemEnterPicks();
    void theFilterRebuildsTheList();
    void ioneIsTheMaleRecordAlsoUnderF();
    void trovaExpandsOnAHitAndCollapsesOnAMiss();
    void aHitShowsTheFirstRecordOfThatName_data();
    void aHitShowsTheFirstRecordOfThatName();
    void aSearchShowsNothingOfTheOneBefore();
    void aComboBoxTakingTheFocusCollapses();
    void tabMovesTheFocusRound();
    void enterAndFocusChangeNothingTyped();
    void theKeysOfAButtonPressTrova_data();
    void theKeysOfAButtonPressTrova();
    void clearingTheListKeepsTheFieldsEqual_data();
    void clearingTheListKeepsTheFieldsEqual();
    void longValuesAreRedWithTheirTextAsTooltip();
    void blackValuesHaveNoTooltip();
    void everyValueIsRedExactlyWhenWiderThanItsRow();
    void aLabelThatTurnsBlackLosesItsTooltip();

private:
    void show();
    void clickInto(QComboBox* combo);
    void pick(QComboBox* combo, const QString& item);
    void typeIntoNameField(const QString& text);
    void search(const QString& name);
    void hoverOver(QWidget* label);
    void openList(QComboBox* combo);
    ValueLabel* tabe(int k) const { return windowtest::valueLabel(*form, k); }
    QStringList captions() const;

    std::unique_ptr<Form1> form;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* NomeT = nullptr;
    QPushButton* Command1 = nullptr;
};

void Form1BehaviourTest::init()
{
    form = windowtest::makeWindow();
    Combo1 = windowtest::control<QComboBox>(*form, QStringLiteral("Combo1"));
    Combo2 = windowtest::control<QComboBox>(*form, QStringLiteral("Combo2"));
    NomeT = windowtest::control<QLineEdit>(*form, QStringLiteral("NomeT"));
    Command1 = windowtest::control<QPushButton>(*form, QStringLiteral("Command1"));
    QVERIFY(Combo1 && Combo2 && NomeT && Command1);
    for (int k = 0; k <= 6; ++k)
        QVERIFY(tabe(k));
}

void Form1BehaviourTest::cleanup()
{
    form.reset();
}

void Form1BehaviourTest::show()
{
    QVERIFY(windowtest::showActive(*form));
}

QStringList Form1BehaviourTest::captions() const
{
    QStringList shown;
    for (int k = 0; k <= 6; ++k)
        shown << tabe(k)->caption();
    return shown;
}

// A click into the combo box's edit field.
void Form1BehaviourTest::clickInto(QComboBox* combo)
{
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
}

// Points at the combo box's drop-down button and clicks it; the list comes up and takes the
// keys.
void Form1BehaviourTest::openList(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseMove(form->windowHandle(), combo->mapTo(form.get(), arrow.center()));
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    QTRY_VERIFY(combo->view()->isVisible());
    // As on a desktop, the list's window is the active one before anything else happens.
    QTRY_COMPARE(QGuiApplication::focusWindow(), combo->view()->window()->windowHandle());
}

// Opens the combo box's list, moves the pointer onto the item and clicks it.
void Form1BehaviourTest::pick(QComboBox* combo, const QString& item)
{
    openList(combo);
    QAbstractItemView* view = combo->view();
    const int row = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY(row >= 0);
    const QModelIndex index = combo->model()->index(row, 0);
    view->scrollTo(index);
    // The list takes no click until the pointer has left the place of the click that opened it
    // (or the double-click interval has passed): the pointer moves onto the item, as a user's
    // does, and the list follows it.
    const QPoint onItem = view->visualRect(index).center();
    QWidget* popup = view->window();
    QTest::mouseMove(popup->windowHandle(), view->viewport()->mapTo(popup, onItem));
    QTRY_COMPARE(view->currentIndex(), index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onItem);
    QTRY_VERIFY(!view->isVisible());
}

void Form1BehaviourTest::typeIntoNameField(const QString& text)
{
    clickInto(Combo2);
    QTest::keyClicks(Combo2->lineEdit(), text);
}

void Form1BehaviourTest::search(const QString& name)
{
    typeIntoNameField(name);
    QTest::mouseClick(Command1, Qt::LeftButton);
    Combo2->lineEdit()->clear();
}

void Form1BehaviourTest::hoverOver(QWidget* label)
{
    QTest::mouseMove(label, QPoint(2, 2));
    QTest::mouseMove(label, QPoint(4, 3));
}

void Form1BehaviourTest::startsCollapsedWithTheListsInPlace()
{
    QVERIFY(isCollapsed(*form));
    QCOMPARE(Combo1->currentText(), QStringLiteral("M/F"));
    QCOMPARE(itemsOf(Combo1), (QStringList{"M/F", "M", "F"}));
    QCOMPARE(Combo1->currentIndex(), -1);
    QCOMPARE(Combo2->currentText(), QString());
    QCOMPARE(Combo2->currentIndex(), -1);
    const QStringList names = itemsOf(Combo2);
    QCOMPARE(names.size(), 997);
    QCOMPARE(names.first(), QStringLiteral("Abigail"));
    QCOMPARE(names.last(), QStringLiteral("Zoe"));
    QCOMPARE(NomeT->text(), QString());
    QCOMPARE(captions(), QStringList(7));

    show();
    QVERIFY(isCollapsed(*form));
    QCOMPARE(QApplication::focusWidget(), NomeT);
}

void Form1BehaviourTest::keysTypedAtStartUpGoIntoTheHiddenField()
{
    show();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zoe"));
    QCOMPARE(NomeT->text(), QStringLiteral("zoe"));
    QCOMPARE(Combo2->currentText(), QString()); // the field the user sees stays empty
    QTest::mouseClick(Command1, Qt::LeftButton);
    QVERIFY(isExpanded(*form));
    QCOMPARE(tabe(0)->caption(), QStringLiteral("Zoe"));
}

void Form1BehaviourTest::typingInTheNameFieldIsCopiedWhole()
{
    show();
    typeIntoNameField(QStringLiteral("aDa"));
    QCOMPARE(NomeT->text(), QStringLiteral("aDa"));
    // No completion: the text stays as typed, also where it begins a stored name.
    QTest::keyClicks(Combo2->lineEdit(), QStringLiteral("l"));
    QCOMPARE(Combo2->currentText(), QStringLiteral("aDal"));
    QCOMPARE(NomeT->text(), QStringLiteral("aDal"));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(Combo2->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(NomeT->text(), QString());

    // A paste of a whole field's worth of text arrives whole.
    const QString pasted(32767, u'x');
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(Combo2->lineEdit(), QKeySequence::Paste);
    QCOMPARE(Combo2->currentText().size(), Combo2->lineEdit()->maxLength());
    QCOMPARE(NomeT->text(), Combo2->currentText());
    QTest::mouseClick(Command1, Qt::LeftButton);
    QVERIFY(isCollapsed(*form));
}

void Form1BehaviourTest::pickingANameCopiesIt()
{
    show();
    pick(Combo2, QStringLiteral("Zoe"));
    QCOMPARE(Combo2->currentText(), QStringLiteral("Zoe"));
    QCOMPARE(NomeT->text(), QStringLiteral("Zoe"));
    QTest::mouseClick(Command1, Qt::LeftButton);
    QVERIFY(isExpanded(*form));
    QCOMPARE(tabe(0)->caption(), QStringLiteral("Zoe"));

    // With the arrow keys too.
    clickInto(Combo2);
    QTest::keyClick(Combo2, Qt::Key_Up);
    QCOMPARE(Combo2->currentText(), QStringLiteral("Zita"));
    QCOMPARE(NomeT->text(), QStringLiteral("Zita"));
}

// A list opened on a text that is none of its items highlights its first item, selected, as the
// one Enter picks; one opened on an item, that item.
void Form1BehaviourTest::aListOpensOnTheItemEnterPicks()
{
    show();
    for (const auto& [combo, typed, first] :
         {std::tuple(Combo2, QStringLiteral("xyz"), QStringLiteral("Abigail")),
          std::tuple(Combo1, QStringLiteral("M/F"), QStringLiteral("M/F"))}) {
        clickInto(combo);
        combo->lineEdit()->setText(typed);
        openList(combo);
        QAbstractItemView* list = combo->view();
        QCOMPARE(list->currentIndex().data().toString(), first);
        QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{list->currentIndex()});
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{list->currentIndex()});
        const QString second = list->currentIndex().data().toString();
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentText(), second);
    }
}

void Form1BehaviourTest::theFilterRebuildsTheList()
{
    show();
    // The names of the table's records of one sex, or of all, in table order.
    const auto namesOf = [](QStringView sex) {
        QStringList names;
        for (int i = 0; i <= Elenco::LastIndex; ++i) {
            const NameRecord::Fields fields = NameRecord(filledTable().at(i)).fields();
            if (sex.isEmpty() || fields[NameRecord::Sesso] == sex)
                names << fields[NameRecord::Nome].toString();
        }
        return names;
    };
    pick(Combo1, QStringLiteral("M"));
    QCOMPARE(Combo2->count(), 476);
    QCOMPARE(Combo2->itemText(0), QStringLiteral("Abramo"));
    QCOMPARE(itemsOf(Combo2), namesOf(u"Maschile"));
    pick(Combo1, QStringLiteral("F"));
    QCOMPARE(Combo2->count(), 521);
    QCOMPARE(itemsOf(Combo2), namesOf(u"Femminile"));
    pick(Combo1, QStringLiteral("F"));
    QCOMPARE(Combo2->count(), 521); // the same filter again does not grow the list
    pick(Combo1, QStringLiteral("M/F"));
    QCOMPARE(Combo2->count(), 997);
    QCOMPARE(itemsOf(Combo2), namesOf(u""));
    QCOMPARE(itemsOf(Combo2).count(QStringLiteral("Ione")), 2);

    // Typing into the filter's field runs nothing; a text that is no filter lists nothing once
    // the list is rebuilt from it.
    clickInto(Combo1);
    QTest::keyClick(Combo1->lineEdit(), Qt::Key_End);
    QTest::keyClicks(Combo1->lineEdit(), QStringLiteral(" "));
    QCOMPARE(Combo1->currentText(), QStringLiteral("M/F "));
    QCOMPARE(Combo2->count(), 997);
    QCOMPARE(Combo1->count(), 3);
    form->FillNameList();
    QCOMPARE(Combo2->count(), 0);
}

void Form1BehaviourTest::ioneIsTheMaleRecordAlsoUnderF()
{
    show();
    pick(Combo1, QStringLiteral("F"));
    pick(Combo2, QStringLiteral("Ione"));
    QTest::mouseClick(Command1, Qt::LeftButton);
    QVERIFY(isExpanded(*form));
    QCOMPARE(tabe(6)->caption(), QStringLiteral("Maschile"));
}

void Form1BehaviourTest::trovaExpandsOnAHitAndCollapsesOnAMiss()
{
    show();
    search(QStringLiteral("ada"));
    QVERIFY(isExpanded(*form));
    QCOMPARE(tabe(0)->caption(), QStringLiteral("Ada"));
    QVERIFY(!tabe(0)->isVisible());
    for (int k = 1; k <= 6; ++k)
        QVERIFY(!tabe(k)->caption().isEmpty());

    search(QStringLiteral("Adal"));
    QVERIFY(isCollapsed(*form));
    QCOMPARE(captions(), QStringList(7));

    search(QString());
    QVERIFY(isCollapsed(*form));
}

void Form1BehaviourTest::aHitShowsTheFirstRecordOfThatName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");         // as stored, shown in tabe(0)
    QTest::addColumn<QString>("sex");          // tabe(6)
    QTest::addColumn<QString>("famousEnding"); // how tabe(4) ends

    QTest::newRow("lower case") << "ada"
                                << "Ada"
                                << "Femminile"
                                << "Ada Negri.";
    QTest::newRow("upper case") << "ZOE"
                                << "Zoe"
                                << "Femminile"
                                << "'La battaglia di Benevento'";
    // The record ends in a blank after its last '>': the sex is shown without it.
    QTest::newRow("first record") << "abigail"
                                  << "Abigail"
                                  << "Femminile"
                                  << "'Nabucco'";
    // Stored twice, as male and as female: the first record counts.
    QTest::newRow("repeated name") << "ione"
                                   << "Ione"
                                   << "Maschile"
                                   << "Variante: Iona";
    // A backslash and an r that stand in the text stay as they are.
    QTest::newRow("backslash r") << "NATAN"
                                 << "Natan"
                                 << "Maschile"
                                 << "di Lessing.\\r";
    QTest::newRow("apostrophe") << "mose'"
                                << "Mose'"
                                << "Maschile"
                                << "in Egitto.";
}

void Form1BehaviourTest::aHitShowsTheFirstRecordOfThatName()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(QString, famousEnding);
    show();
    search(typed);
    QVERIFY(isExpanded(*form));
    QCOMPARE(tabe(0)->caption(), name);
    QCOMPARE(tabe(6)->caption(), sex);
    QVERIFY2(tabe(4)->caption().endsWith(famousEnding), qPrintable(tabe(4)->caption()));
    QCOMPARE(captions(), fieldTexts(name));
}

// A search shows nothing of the one before: after Gherardo, whose long values are red and run
// off the window, the window shows Dalia exactly as one that never showed Gherardo does.
void Form1BehaviourTest::aSearchShowsNothingOfTheOneBefore()
{
    windowtest::findName(*form, QStringLiteral("Gherardo"));
    QVERIFY(isExpanded(*form));
    windowtest::findName(*form, QStringLiteral("Dalia"));
    QVERIFY(isExpanded(*form));
    QCOMPARE(captions(), fieldTexts(u"Dalia"));

    const std::unique_ptr<Form1> fresh = windowtest::makeWindow();
    windowtest::findName(*fresh, QStringLiteral("Dalia"));
    QCOMPARE(form->grab().toImage(), fresh->grab().toImage());
}

void Form1BehaviourTest::aComboBoxTakingTheFocusCollapses()
{
    show();
    typeIntoNameField(QStringLiteral("Dalia"));
    for (QComboBox* combo : {Combo1, Combo2}) {
        QTest::mouseClick(Command1, Qt::LeftButton);
        QVERIFY(isExpanded(*form));
        QCOMPARE(QApplication::focusWidget(), Command1);
        clickInto(combo);
        QVERIFY(isCollapsed(*form));
        // The values stay, out of view, until the next search.
        QCOMPARE(tabe(0)->caption(), QStringLiteral("Dalia"));

        // A further click into the combo box that has the focus changes nothing: "Trova" pressed
        // through its accessible action leaves the focus there and expands the window, and the
        // click keeps it so.
        QVERIFY(windowtest::pressTrovaByItsAction(*form));
        QVERIFY(isExpanded(*form));
        QCOMPARE(QApplication::focusWidget(), combo);
        clickInto(combo);
        QVERIFY(isExpanded(*form));
    }

    // The drop-down button takes the focus as well ...
    QTest::mouseClick(Command1, Qt::LeftButton);
    QVERIFY(isExpanded(*form));
    openList(Combo2);
    QVERIFY(isCollapsed(*form));
    QTest::keyClick(Combo2->view(), Qt::Key_Escape);
    QTRY_VERIFY(!Combo2->view()->isVisible());
    QCOMPARE(QApplication::focusWidget(), Combo2);

    // ... and opening and closing the list takes the focus away and gives it back without a new
    // arrival.
    QVERIFY(windowtest::pressTrovaByItsAction(*form));
    QVERIFY(isExpanded(*form));
    openList(Combo2);
    QVERIFY(isExpanded(*form));
    QTest::keyClick(Combo2->view(), Qt::Key_Escape);
    QTRY_VERIFY(!Combo2->view()->isVisible());
    QCOMPARE(QApplication::focusWidget(), Combo2);
    QVERIFY(isExpanded(*form));
}

void Form1BehaviourTest::tabMovesTheFocusRound()
{
    show();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dalia"));
    const std::pair<QWidget*, bool> steps[] = {
        {Command1, false}, {Combo1, true}, {Combo2, true}, {NomeT, false}};
    for (const auto& [next, collapses] : steps) {
        // A search that leaves the focus where it is expands the window first.
        QVERIFY(windowtest::pressTrovaByItsAction(*form));
        QVERIFY(isExpanded(*form));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(isCollapsed(*form), collapses);
    }
}

void Form1BehaviourTest::enterAndFocusChangeNothingTyped()
{
    show();
    // Enter neither searches nor picks the list's "Ada" for the typed "ada", nor adds an item.
    typeIntoNameField(QStringLiteral("ada"));
    QTest::keyClick(Combo2->lineEdit(), Qt::Key_Return);
    QTest::keyClick(Combo2->lineEdit(), Qt::Key_Enter);
    QVERIFY(isCollapsed(*form));
    QCOMPARE(Combo2->currentText(), QStringLiteral("ada"));
    QCOMPARE(Combo2->count(), 997);
    // Leaving the field keeps the text as typed as well.
    QTest::keyClick(Combo2->lineEdit(), Qt::Key_Tab);
    QCOMPARE(Combo2->currentText(), QStringLiteral("ada"));
    QCOMPARE(NomeT->text(), QStringLiteral("ada"));

    clickInto(Combo1);
    QTest::keyClick(Combo1->lineEdit(), Qt::Key_End);
    QTest::keyClick(Combo1->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(Combo1->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(Combo1->lineEdit(), Qt::Key_Return);
    QCOMPARE(Combo1->currentText(), QStringLiteral("M"));
    QCOMPARE(Combo1->count(), 3);
    QCOMPARE(Combo2->count(), 997);
}

void Form1BehaviourTest::theKeysOfAButtonPressTrova_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("presses");
    QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false;
}

// The keys that press a focused button on every desktop press "Trova": the search runs once.
void Form1BehaviourTest::theKeysOfAButtonPressTrova()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, presses);
    show();
    QTest::keyClicks(NomeT, QStringLiteral("Dalia"));
    // Enter in the field that has the focus at start-up starts nothing.
    QTest::keyClick(NomeT, Qt::Key_Return);
    QVERIFY(isCollapsed(*form));
    QTest::keyClick(NomeT, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Command1);
    QSignalSpy clicked(Command1, &QPushButton::clicked);
    QTest::keyPress(Command1, Qt::Key(key), modifiers);
    // Held down, the key repeats; the button is pressed once.
    QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
    QApplication::sendEvent(Command1, &repeat);
    QTest::keyRelease(Command1, Qt::Key(key), modifiers);
    if (presses) {
        QTRY_COMPARE(clicked.count(), 1);
        QVERIFY(isExpanded(*form));
        QCOMPARE(tabe(0)->caption(), QStringLiteral("Dalia"));
        QCOMPARE(QApplication::focusWidget(), Command1);
    } else {
        QTest::qWait(300);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(isCollapsed(*form));
    }
}

void Form1BehaviourTest::clearingTheListKeepsTheFieldsEqual_data()
{
    QTest::addColumn<QString>("typed");  // into the name field
    QTest::addColumn<QString>("picked"); // from its list, after the typing
    QTest::addColumn<QString>("hidden"); // into NomeT last, after a Tab from the name field
    QTest::addColumn<QString>("filter");

    QTest::newRow("typed name") << "Ada"
                                << ""
                                << ""
                                << "M";
    QTest::newRow("picked name") << ""
                                 << "Zeno"
                                 << ""
                                 << "F";
    QTest::newRow("same filter again") << ""
                                       << "Zoe"
                                       << ""
                                       << "M/F";
    QTest::newRow("empty field, keys in NomeT") << ""
                                                << ""
                                                << "zoe"
                                                << "F";
    QTest::newRow("fields apart") << "Ada"
                                  << ""
                                  << "Zoe"
                                  << "M";
}

// Whether removing every item of an editable combo box keeps or blanks its text, and whether
// that counts as a change of the text, is Qt's choice, and Qt's releases differ: a bare combo
// box in the same state shows what this one does. Whichever way it goes, a change of the name
// field reaches NomeT, so fields that were equal stay equal.
void Form1BehaviourTest::clearingTheListKeepsTheFieldsEqual()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, hidden);
    QFETCH(QString, filter);

    QComboBox bare;
    bare.setEditable(true);
    bare.setInsertPolicy(QComboBox::NoInsert);
    bare.addItems({QStringLiteral("Ada"), QStringLiteral("Zeno"), QStringLiteral("Zoe")});
    bare.setCurrentIndex(-1);
    bare.setEditText(typed);
    if (!picked.isEmpty())
        bare.setCurrentIndex(bare.findText(picked));
    QSignalSpy bareChanges(&bare, &QComboBox::editTextChanged);
    bare.clear();

    show();
    if (!typed.isEmpty())
        typeIntoNameField(typed);
    if (!picked.isEmpty())
        pick(Combo2, picked);
    if (!hidden.isEmpty()) {
        if (QApplication::focusWidget() == Combo2)
            QTest::keyClick(Combo2->lineEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), NomeT);
        NomeT->selectAll();
        QTest::keyClicks(NomeT, hidden);
    }
    const QString shownBefore = Combo2->currentText();
    const QString hiddenBefore = NomeT->text();
    QCOMPARE(shownBefore, picked.isEmpty() ? typed : picked);
    QCOMPARE(hiddenBefore, hidden.isEmpty() ? shownBefore : hidden);

    pick(Combo1, filter);
    QCOMPARE(Combo2->count(), filter == u"M/F" ? 997 : filter == u"M" ? 476 : 521);
    QCOMPARE(Combo2->currentIndex(), -1);
    QCOMPARE(Combo2->currentText(), bare.currentText());
    QCOMPARE(NomeT->text(), bareChanges.isEmpty() ? hiddenBefore : Combo2->currentText());
    if (hiddenBefore == shownBefore)
        QCOMPARE(NomeT->text(), Combo2->currentText());

    // "Trova" looks up what NomeT holds.
    QTest::mouseClick(Command1, Qt::LeftButton);
    QCOMPARE(isExpanded(*form), !NomeT->text().isEmpty());
}

void Form1BehaviourTest::longValuesAreRedWithTheirTextAsTooltip()
{
    show();
    search(QStringLiteral("Gherardo"));
    QVERIFY(isExpanded(*form));
    const QColor expected[] = {Black, Black, Black, Red, Red, Black};
    for (int k = 0; k <= 5; ++k)
        QCOMPARE(colourOf(tabe(k)), expected[k]);

    hoverOver(tabe(4));
    QCOMPARE(tabe(4)->toolTip(), tabe(4)->caption());
    QCOMPARE(tabe(4)->caption().size(), 175);
    hoverOver(tabe(1));
    QCOMPARE(tabe(1)->toolTip(), QString());

    // The longest value of the table shows whole.
    search(QStringLiteral("Cataldo"));
    hoverOver(tabe(4));
    QCOMPARE(tabe(4)->toolTip().size(), 255);
    QCOMPARE(tabe(4)->toolTip(), fieldsOf(u"Cataldo")[NameRecord::FamosoPer].toString());
}

void Form1BehaviourTest::blackValuesHaveNoTooltip()
{
    show();
    search(QStringLiteral("Dalia"));
    for (int k = 0; k <= 5; ++k)
        QCOMPARE(colourOf(tabe(k)), Black);
    for (int k = 1; k <= 6; ++k) {
        hoverOver(tabe(k));
        QCOMPARE(tabe(k)->toolTip(), QString());
    }
    // The sex label is never marked, whatever the value.
    search(QStringLiteral("Cataldo"));
    hoverOver(tabe(6));
    QCOMPARE(tabe(6)->toolTip(), QString());
}

void Form1BehaviourTest::everyValueIsRedExactlyWhenWiderThanItsRow()
{
    // tabe(0) and tabe(6) start in another colour: tabe(0), exactly as wide as its row, is made
    // black by every search that finds a name; the sex label is never touched.
    setColour(tabe(0), Green);
    setColour(tabe(6), Green);
    int red = 0;
    for (int i = 0; i <= Elenco::LastIndex; ++i) {
        const QString name = NameRecord(filledTable().at(i)).name().toString();
        windowtest::findName(*form, name);
        QVERIFY(isExpanded(*form));
        QCOMPARE(tabe(0)->widthTwips(), 2895.0f);
        for (int k = 0; k <= 5; ++k) {
            const bool wider = tabe(k)->widthTwips() > 2895.0f;
            QVERIFY2(colourOf(tabe(k)) == (wider ? Red : Black),
                     qPrintable(QStringLiteral("%1, tabe(%2)").arg(name).arg(k)));
            red += wider;
        }
        QCOMPARE(colourOf(tabe(6)), Green);
    }
    QVERIFY(red > 0);
}

void Form1BehaviourTest::aLabelThatTurnsBlackLosesItsTooltip()
{
    show();
    search(QStringLiteral("Gherardo"));
    hoverOver(tabe(3));
    QVERIFY(!tabe(3)->toolTip().isEmpty());
    search(QStringLiteral("Dalia"));
    QCOMPARE(colourOf(tabe(3)), Black);
    QVERIFY(!tabe(3)->toolTip().isEmpty()); // until the mouse passes again
    hoverOver(tabe(3));
    QCOMPARE(tabe(3)->toolTip(), QString());
}

QTEST_MAIN(Form1BehaviourTest)
#include "Form1BehaviourTest.moc"
