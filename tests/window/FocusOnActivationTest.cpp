// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The focus that comes with the window's activation. Switching to another program and back gives
// the focus back to the control that had it, and leaves the window as it was; but a click into a
// combo box of the inactive window (with no window manager, the click is what activates it) moves
// the focus there first and hands it over with the activation, and that collapses the window as
// any click into a combo box does. Runs on the offscreen platform, with a second window as the
// other program.

#include "Form1.h"
#include "WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

class FocusOnActivationTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void focusComingBackLeavesTheWindowAsItWas_data();
    void focusComingBackLeavesTheWindowAsItWas();
    void aClickIntoTheInactiveWindowCollapses_data();
    void aClickIntoTheInactiveWindowCollapses();
    void aClickElsewhereInBetweenDoesNotCountAsComingBack();

private:
    void activate(QWidget* window);
    void searchWithTrova(); // a click on "Trova" that finds "Dalia"
    QComboBox* comboNamed(const QString& name) const
    {
        return windowtest::control<QComboBox>(*form, name);
    }

    std::unique_ptr<Form1> form;
    std::unique_ptr<QWidget> other;
    QLineEdit* NomeT = nullptr;
    QPushButton* Command1 = nullptr;
};

void FocusOnActivationTest::init()
{
    form = windowtest::makeWindow();
    NomeT = windowtest::control<QLineEdit>(*form, QStringLiteral("NomeT"));
    Command1 = windowtest::control<QPushButton>(*form, QStringLiteral("Command1"));
    QVERIFY(NomeT && Command1);
    other = std::make_unique<QWidget>();
    other->setGeometry(400, 400, 100, 100);
    other->show();
    form->show();
    activate(form.get());
}

void FocusOnActivationTest::cleanup()
{
    form.reset();
    other.reset();
}

void FocusOnActivationTest::activate(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::activeWindow(), window);
}

void FocusOnActivationTest::searchWithTrova()
{
    NomeT->setText(QStringLiteral("Dalia"));
    QTest::mouseClick(Command1, Qt::LeftButton);
    QVERIFY(windowtest::isExpanded(*form));
}

void FocusOnActivationTest::focusComingBackLeavesTheWindowAsItWas_data()
{
    QTest::addColumn<QString>("combo");
    QTest::newRow("Combo1") << QStringLiteral("Combo1");
    QTest::newRow("Combo2") << QStringLiteral("Combo2");
}

void FocusOnActivationTest::focusComingBackLeavesTheWindowAsItWas()
{
    QFETCH(QString, combo);
    QComboBox* box = comboNamed(combo);
    QVERIFY(box);
    NomeT->setText(QStringLiteral("Dalia"));
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), box);
    // "Trova" pressed through its accessible action finds the name and leaves the focus there.
    QVERIFY(windowtest::pressTrovaByItsAction(*form));
    QVERIFY(windowtest::isExpanded(*form));
    QCOMPARE(QApplication::focusWidget(), box);

    activate(other.get());
    activate(form.get());
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(windowtest::isExpanded(*form));
}

void FocusOnActivationTest::aClickIntoTheInactiveWindowCollapses_data()
{
    focusComingBackLeavesTheWindowAsItWas_data();
}

void FocusOnActivationTest::aClickIntoTheInactiveWindowCollapses()
{
    QFETCH(QString, combo);
    QComboBox* box = comboNamed(combo);
    QVERIFY(box);
    searchWithTrova();
    QCOMPARE(QApplication::focusWidget(), Command1);

    activate(other.get());
    // The click reaches the inactive window before its activation does.
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(windowtest::isExpanded(*form));
    activate(form.get());
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(windowtest::isCollapsed(*form));
}

void FocusOnActivationTest::aClickElsewhereInBetweenDoesNotCountAsComingBack()
{
    // The name field has the focus as the window goes inactive; a click on "Trova" activates it
    // again and finds a name; then, inactive once more, a click into the name field.
    QComboBox* Combo2 = comboNamed(QStringLiteral("Combo2"));
    QVERIFY(Combo2);
    QTest::mouseClick(Combo2->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    activate(other.get());
    searchWithTrova();
    activate(form.get());
    QCOMPARE(QApplication::focusWidget(), Command1);
    QVERIFY(windowtest::isExpanded(*form));

    activate(other.get());
    QTest::mouseClick(Combo2->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    activate(form.get());
    QCOMPARE(QApplication::focusWidget(), Combo2);
    QVERIFY(windowtest::isCollapsed(*form));
}

QTEST_MAIN(FocusOnActivationTest)

#include "FocusOnActivationTest.moc"
