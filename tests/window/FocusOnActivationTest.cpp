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
#include "WindowSizes.h"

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
    bool expanded() const { return form->outerHeight() == ExpandedHeight; }

    std::unique_ptr<Form1> form;
    std::unique_ptr<QWidget> other;
};

void FocusOnActivationTest::init()
{
    form = std::make_unique<Form1>();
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
    form->NomeT->setText(QStringLiteral("Dalia"));
    QTest::mouseClick(form->Command1, Qt::LeftButton);
    QVERIFY(expanded());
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
    QComboBox* box = combo == QLatin1String("Combo1") ? form->Combo1 : form->Combo2;
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), box);
    form->setOuterHeight(ExpandedHeight); // as a search that leaves the focus there would

    activate(other.get());
    activate(form.get());
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(expanded());
}

void FocusOnActivationTest::aClickIntoTheInactiveWindowCollapses_data()
{
    focusComingBackLeavesTheWindowAsItWas_data();
}

void FocusOnActivationTest::aClickIntoTheInactiveWindowCollapses()
{
    QFETCH(QString, combo);
    QComboBox* box = combo == QLatin1String("Combo1") ? form->Combo1 : form->Combo2;
    searchWithTrova();
    QCOMPARE(QApplication::focusWidget(), form->Command1);

    activate(other.get());
    // The click reaches the inactive window before its activation does.
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(expanded());
    activate(form.get());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(form->outerHeight(), CollapsedHeight);
}

void FocusOnActivationTest::aClickElsewhereInBetweenDoesNotCountAsComingBack()
{
    // The name field has the focus as the window goes inactive; a click on "Trova" activates it
    // again and finds a name; then, inactive once more, a click into the name field.
    QTest::mouseClick(form->Combo2->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    activate(other.get());
    searchWithTrova();
    activate(form.get());
    QCOMPARE(QApplication::focusWidget(), form->Command1);
    QVERIFY(expanded());

    activate(other.get());
    QTest::mouseClick(form->Combo2->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    activate(form.get());
    QCOMPARE(QApplication::focusWidget(), form->Combo2);
    QCOMPARE(form->outerHeight(), CollapsedHeight);
}

QTEST_MAIN(FocusOnActivationTest)

#include "FocusOnActivationTest.moc"
