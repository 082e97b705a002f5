// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The name field's list model, checked by Qt's model tester as a combo box and views use it.

#include "NameListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

class NameListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void appendsInOrderAndClearsWhole();
    void refusesRowsItDoesNotHold();
};

void NameListModelTest::appendsInOrderAndClearsWhole()
{
    NameListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    model.append({});
    QCOMPARE(inserted.count(), 0); // nothing to add, no signal
    model.append({QStringLiteral("Ada"), QStringLiteral("Ione")});
    model.append({QStringLiteral("Ione"), QStringLiteral("Zoe")});
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.last().at(1).toInt(), 2);
    QCOMPARE(inserted.last().at(2).toInt(), 3);
    for (const auto& [row, name] : {std::pair{0, "Ada"}, {1, "Ione"}, {2, "Ione"}, {3, "Zoe"}}) {
        QCOMPARE(model.index(row).data(Qt::DisplayRole).toString(), QString::fromUtf8(name));
        QCOMPARE(model.index(row).data(Qt::EditRole).toString(), QString::fromUtf8(name));
    }
    QVERIFY(!model.index(0).data(Qt::ToolTipRole).isValid());

    QVERIFY(model.removeRows(1, 2));
    QCOMPARE(model.index(1).data().toString(), QStringLiteral("Zoe"));
    QVERIFY(model.removeRows(0, model.rowCount()));
    QCOMPARE(model.rowCount(), 0);
}

void NameListModelTest::refusesRowsItDoesNotHold()
{
    NameListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.append({QStringLiteral("Ada"), QStringLiteral("Zoe")});

    QVERIFY(!model.removeRows(-1, 1));
    QVERIFY(!model.removeRows(1, 2));
    QVERIFY(!model.removeRows(0, 0));
    QVERIFY(!model.removeRows(0, 1, model.index(0)));
    QCOMPARE(model.rowCount(), 2);
    // A combo box with no current item asks for the data of no row; that is not a fault.
    QVERIFY(!model.data(QModelIndex()).isValid());
    QCOMPARE(model.rowCount(model.index(0)), 0);
}

QTEST_GUILESS_MAIN(NameListModelTest)
#include "NameListModelTest.moc"
