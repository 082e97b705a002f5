// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's texts keep their proportion to the layout whatever font resolution the desktop
// sets and however Qt rounds its scale factor: every caption fits its box, the filter shows "M/F"
// whole and the fonts stay 11 and 13 logical pixels. CTest runs it once per setting (QT_FONT_DPI,
// QT_ENABLE_HIGHDPI_SCALING, QT_SCALE_FACTOR_ROUNDING_POLICY, QT_SCALE_FACTOR), on the offscreen
// platform, and tells it the font resolution in dots per logical inch and the scale the setting
// gives (TEST_FONT_DPI, TEST_SCALE), so that a setting Qt ignores does not pass unnoticed.

#include "Form1.h"
#include "WindowFonts.h"
#include "WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

class FontResolutionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theSettingTakesEffect();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();
    void theFilterAndTheButtonShowTheirTextsWhole();

private:
    std::unique_ptr<Form1> form;
};

void FontResolutionTest::initTestCase()
{
    form = windowtest::makeWindow();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void FontResolutionTest::cleanupTestCase()
{
    form.reset();
}

void FontResolutionTest::theSettingTakesEffect()
{
    QCOMPARE(form->logicalDpiY(), qEnvironmentVariableIntValue("TEST_FONT_DPI"));
    QCOMPARE(form->devicePixelRatio(), qEnvironmentVariable("TEST_SCALE").toDouble());
}

void FontResolutionTest::captionsFitTheirBoxes_data()
{
    QTest::addColumn<QLabel*>("label");
    QTest::addColumn<int>("pixels");
    QTest::newRow("Label1") << windowtest::control<QLabel>(*form, QStringLiteral("Label1")) << 13;
    for (int i = 2; i <= 7; ++i) {
        const QString name = QStringLiteral("Label%1").arg(i);
        QTest::newRow(qPrintable(name)) << windowtest::control<QLabel>(*form, name) << 11;
    }
}

void FontResolutionTest::captionsFitTheirBoxes()
{
    QFETCH(QLabel*, label);
    QFETCH(int, pixels);
    QVERIFY(label);
    const QFontMetrics metrics = label->fontMetrics();
    const QRect box = label->contentsRect();
    QVERIFY2(metrics.horizontalAdvance(label->text()) <= box.width(),
             qPrintable(QStringLiteral("%1 px of text in a %2 px box")
                            .arg(metrics.horizontalAdvance(label->text()))
                            .arg(box.width())));
    QVERIFY2(
        metrics.height() <= box.height(),
        qPrintable(
            QStringLiteral("%1 px high in a %2 px box").arg(metrics.height()).arg(box.height())));
    QCOMPARE(label->fontInfo().pixelSize(), pixels);
}

void FontResolutionTest::theFilterAndTheButtonShowTheirTextsWhole()
{
    auto* Combo1 = windowtest::control<QComboBox>(*form, QStringLiteral("Combo1"));
    auto* Command1 = windowtest::control<QPushButton>(*form, QStringLiteral("Command1"));
    QVERIFY(Combo1 && Command1);
    // A line edit keeps 2 pixels free on either side of its text.
    const QLineEdit* filter = Combo1->lineEdit();
    QCOMPARE(filter->text(), QStringLiteral("M/F"));
    QCOMPARE(filter->fontInfo().pixelSize(), 11);
    const QMargins margins = filter->textMargins();
    const int room = filter->contentsRect().width() - margins.left() - margins.right() - 4;
    const int text = filter->fontMetrics().horizontalAdvance(filter->text());
    QVERIFY2(
        text <= room,
        qPrintable(QStringLiteral("\"M/F\" takes %1 px, the field has %2").arg(text).arg(room)));

    QStyleOptionButton option;
    option.initFrom(Command1);
    option.text = Command1->text();
    const QRect contents =
        Command1->style()->subElementRect(QStyle::SE_PushButtonContents, &option, Command1);
    const int caption = Command1->fontMetrics().horizontalAdvance(option.text);
    QVERIFY2(caption <= contents.width(),
             qPrintable(
                 QStringLiteral("\"Trova\" takes %1 px of %2").arg(caption).arg(contents.width())));
}

int main(int argc, char* argv[])
{
    // As the program does before its application starts.
    windowfonts::useLayoutResolution();
    QApplication app(argc, argv);
    FontResolutionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FontResolutionTest.moc"
