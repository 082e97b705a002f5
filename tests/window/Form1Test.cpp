// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as laid out: places, sizes, texts, fonts, colours, stacking, tab order, the
// picture, the value labels and the outer size. Runs on the offscreen platform.

#include "Form1.h"

#include "ValueLabel.h"
#include "WindowFonts.h"
#include "WindowSizes.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// A place and size laid out in twips, in logical pixels.
QRect twips(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

QWidget* control(Form1& form, const QString& name)
{
    const QList<std::pair<const char*, QWidget*>> controls = {
        {"Label1", form.Label1},   {"Combo2", form.Combo2},     {"NomeT", form.NomeT},
        {"Combo1", form.Combo1},   {"Command1", form.Command1}, {"Line1", form.Line1},
        {"Label2", form.Label2},   {"Label3", form.Label3},     {"Label4", form.Label4},
        {"Label5", form.Label5},   {"Label6", form.Label6},     {"Label7", form.Label7},
        {"Dir1", form.Dir1},       {"tabe(0)", form.tabe[0]},   {"tabe(1)", form.tabe[1]},
        {"tabe(2)", form.tabe[2]}, {"tabe(3)", form.tabe[3]},   {"tabe(4)", form.tabe[4]},
        {"tabe(5)", form.tabe[5]}, {"tabe(6)", form.tabe[6]}};
    for (const auto& [controlName, widget] : controls) {
        if (name == QLatin1String(controlName))
            return widget;
    }
    return nullptr;
}

QList<QLabel*> allLabels(Form1& form)
{
    QList<QLabel*> labels = {form.Label1, form.Label2, form.Label3, form.Label4,
                             form.Label5, form.Label6, form.Label7};
    for (ValueLabel* label : form.tabe)
        labels.append(label);
    return labels;
}

QString expectedFamily()
{
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive))
        return QStringLiteral("MS Sans Serif");
    if (installed.contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive))
        return QStringLiteral("Liberation Sans");
    return {};
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of `image` inside `area` that are pure red.
int redPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    }
    return count;
}

void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

const QString kLongText = QStringLiteral(
    "Nome di un santo venerato in tutta l'Italia meridionale, vescovo di Taranto nel settimo "
    "secolo, giunto dall'Irlanda in pellegrinaggio e rimasto in Puglia fino alla morte; patrono "
    "della città, dove se ne celebra la festa con grande concorso di popolo");

} // namespace

class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void places_data();
    void places();
    void texts_data();
    void texts();
    void fonts_data();
    void fonts();
    void stacking_data();
    void stacking();
    void combo2CoversNomeT();
    void tabOrder();
    void enterAndEscapeStartNothing();
    void pictureAndLine();
    void labelsAreTransparent();
    void valueLabelsSizeThemselves_data();
    void valueLabelsSizeThemselves();
    void longValueRunsToTheEdgeOnOneLine();
    void fixedValueLabels();
    void tabe0NeverShows();
    void outerSize();
    void centredOnTheScreen();

private:
    std::unique_ptr<Form1> form;
};

void Form1Test::init()
{
    // Any warning fails, except the offscreen platform's note that it keeps no size hints.
    QTest::failOnWarning(QRegularExpression(
        QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)$)")));
    form = std::make_unique<Form1>();
    // The layout is checked on the whole window; start-up shows it collapsed.
    form->setOuterHeight(ExpandedHeight);
}

void Form1Test::cleanup()
{
    form.reset();
}

void Form1Test::window()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Virabel"));

    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowType() != Qt::Tool); // a tool window keeps the program running

    QCOMPARE(form->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(form->size(), QSize(293, 139)); // the laid-out client area, 4395 x 2085 twips
    QCOMPARE(form->minimumSize(), form->size());
    QCOMPARE(form->maximumSize(), form->size());

    const QIcon icon = form->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
}

void Form1Test::places_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");

    QTest::newRow("Label1") << "Label1" << twips(120, 120, 735, 255);
    QTest::newRow("Combo2") << "Combo2" << twips(840, 120, 1815, 315);
    QTest::newRow("NomeT") << "NomeT" << twips(840, 120, 1695, 285);
    QTest::newRow("Combo1") << "Combo1" << twips(2640, 120, 750, 315);
    QTest::newRow("Command1") << "Command1" << twips(3480, 120, 855, 255);
    // From (0, 480) to (4440, 480) twips, two pixels thick, just above y = 32 pixels.
    QTest::newRow("Line1") << "Line1" << QRect(0, 30, 296, 2);
    QTest::newRow("Label2") << "Label2" << twips(120, 600, 615, 255);
    QTest::newRow("tabe(6)") << "tabe(6)" << twips(1440, 600, 2175, 255);
    QTest::newRow("Label3") << "Label3" << twips(120, 840, 1215, 255);
    QTest::newRow("tabe(1)") << "tabe(1)" << twips(1440, 840, 45, 195);
    QTest::newRow("tabe(0)") << "tabe(0)" << twips(1440, 840, 2895, 255);
    QTest::newRow("Label4") << "Label4" << twips(120, 1080, 1215, 255);
    QTest::newRow("tabe(2)") << "tabe(2)" << twips(1440, 1080, 45, 195);
    QTest::newRow("Label5") << "Label5" << twips(120, 1320, 1215, 255);
    QTest::newRow("tabe(3)") << "tabe(3)" << twips(1440, 1320, 45, 195);
    QTest::newRow("Label6") << "Label6" << twips(120, 1560, 1215, 255);
    QTest::newRow("tabe(4)") << "tabe(4)" << twips(1440, 1560, 45, 195);
    QTest::newRow("Label7") << "Label7" << twips(120, 1800, 1215, 255);
    QTest::newRow("tabe(5)") << "tabe(5)" << twips(1440, 1800, 45, 195);
    QTest::newRow("Dir1") << "Dir1" << twips(120, 120, 255, 315);
}

void Form1Test::places()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QWidget* widget = control(*form, name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), form.get());
    QCOMPARE(widget->geometry(), place);
}

void Form1Test::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label1") << "Label1"
                            << "Nome:";
    QTest::newRow("Label2") << "Label2"
                            << "Sesso:";
    QTest::newRow("Label3") << "Label3"
                            << "Provenienza:";
    QTest::newRow("Label4") << "Label4"
                            << "Diffusione:";
    QTest::newRow("Label5") << "Label5"
                            << "Derivazione:";
    QTest::newRow("Label6") << "Label6"
                            << "Famoso per:";
    QTest::newRow("Label7") << "Label7"
                            << "Onomastico:";
    QTest::newRow("Command1") << "Command1"
                              << "Trova";
    QTest::newRow("Combo1") << "Combo1"
                            << "M/F";
    QTest::newRow("Combo2") << "Combo2"
                            << "";
    QTest::newRow("NomeT") << "NomeT"
                           << "";
    for (int i = 0; i < 7; ++i) {
        const QString name = QStringLiteral("tabe(%1)").arg(i);
        QTest::newRow(qPrintable(name)) << name << "";
    }
}

void Form1Test::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* widget = control(*form, name);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!label->wordWrap());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QCOMPARE(combo->currentText(), text);
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
        QVERIFY(!combo->completer());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->text(), text);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
    } else {
        QFAIL("not a control with a text");
    }
}

void Form1Test::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour"); // invalid: the standard text colour

    const QColor blue(0, 0, 255);
    QTest::newRow("Label1") << "Label1" << 9.75 << true << QColor();
    for (int i = 2; i <= 7; ++i) {
        const QString name = QStringLiteral("Label%1").arg(i);
        QTest::newRow(qPrintable(name)) << name << 8.25 << true << blue;
    }
    for (int i = 0; i < 7; ++i) {
        const QString name = QStringLiteral("tabe(%1)").arg(i);
        QTest::newRow(qPrintable(name)) << name << 8.25 << false << QColor();
    }
    for (const char* name : {"Combo1", "Combo2", "NomeT", "Command1"})
        QTest::newRow(name) << name << 8.25 << false << QColor();
}

void Form1Test::fonts()
{
    QFETCH(QString, name);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);

    QWidget* widget = control(*form, name);
    const QFont font = widget->font();
    // Sized in the layout's logical pixels, 96 to the inch.
    QCOMPARE(font.pixelSize(), qRound(points * 96 / 72));
    QCOMPARE(font.bold(), bold);
    const QString family = expectedFamily();
    if (!family.isEmpty())
        QCOMPARE(QFontInfo(font).family(), family);
    else
        QCOMPARE(QFontInfo(font).styleHint(), QFont::SansSerif);

    const QColor standard = QApplication::palette().color(QPalette::WindowText);
    QCOMPARE(widget->palette().color(QPalette::WindowText), colour.isValid() ? colour : standard);
}

void Form1Test::stacking_data()
{
    // Each row: a control and one that lies beneath it.
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    const QStringList order = {"Combo2", "Combo1", "Dir1", "Command1", "NomeT"};
    for (int i = 0; i + 1 < order.size(); ++i) {
        QTest::addRow("%s over %s", qPrintable(order[i]), qPrintable(order[i + 1]))
            << order[i] << order[i + 1];
    }
    for (const char* surface : {"Label1", "Label2", "Label7", "tabe(0)", "tabe(4)", "Line1"})
        QTest::addRow("NomeT over %s", surface) << "NomeT" << surface;
}

void Form1Test::stacking()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    // Siblings stack in the order of their parent's children, the last on top.
    const QObjectList children = form->children();
    const qsizetype upperIndex = children.indexOf(control(*form, upper));
    const qsizetype lowerIndex = children.indexOf(control(*form, lower));
    QVERIFY(upperIndex >= 0 && lowerIndex >= 0);
    QVERIFY2(upperIndex > lowerIndex, qPrintable(upper + " lies beneath " + lower));
}

void Form1Test::combo2CoversNomeT()
{
    QVERIFY(form->Combo2->geometry().contains(form->NomeT->geometry()));
    // Combo2 also covers the leftmost pixel of Combo1.
    const QPoint overlap(form->Combo1->x(), form->Combo1->y() + 5);
    QWidget* atOverlap = form->childAt(overlap);
    QVERIFY(atOverlap == form->Combo2 || form->Combo2->isAncestorOf(atOverlap));

    // Whatever NomeT holds, none of it shows.
    form->NomeT->setText(QStringLiteral("MMMMMMMMMMMMMMMM"));
    setTextColour(form->NomeT, QPalette::Text, Qt::red);
    setTextColour(form->NomeT, QPalette::Base, Qt::red);
    const QImage image = form->grab().toImage();
    QCOMPARE(redPixels(image, form->NomeT->geometry().adjusted(-2, -2, 2, 2)), 0);
}

void Form1Test::tabOrder()
{
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QVERIFY(form->NomeT->hasFocus()); // the first control of the tab order

    const QList<QWidget*> forward = {form->Command1, form->Combo1, form->Combo2, form->NomeT,
                                     form->Command1};
    for (QWidget* next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(next->hasFocus(),
                 qPrintable(QApplication::focusWidget()->metaObject()->className()));
    }
    const QList<QWidget*> backward = {form->NomeT, form->Combo2, form->Combo1, form->Command1};
    for (QWidget* previous : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(previous->hasFocus());
    }
    for (QLabel* label : allLabels(*form))
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void Form1Test::enterAndEscapeStartNothing()
{
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QSignalSpy clicks(form->Command1, &QPushButton::clicked);
    for (QWidget* field : {static_cast<QWidget*>(form->NomeT), static_cast<QWidget*>(form->Combo2),
                           static_cast<QWidget*>(form->Combo1)}) {
        field->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ada"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QCOMPARE(clicks.count(), 0);
    QVERIFY(form->isVisible());
    // Enter adds nothing to the lists.
    QCOMPARE(form->Combo1->count(), 3);
    QCOMPARE(form->Combo2->count(), 997);
}

void Form1Test::pictureAndLine()
{
    const QImage sky(QStringLiteral(":/virabel/sky.jpg"));
    QCOMPARE(sky.size(), QSize(320, 138));
    QVERIFY(!sky.hasAlphaChannel());

    const QImage image = form->grab().toImage();
    QCOMPARE(image.size(), QSize(293, 139));
    // Natural size from the top-left corner: neither moved, nor stretched, nor tiled; the row
    // below the picture is the white background.
    for (const QPoint p : {QPoint(0, 0), QPoint(4, 100), QPoint(150, 50), QPoint(200, 70),
                           QPoint(292, 137), QPoint(292, 33)})
        QVERIFY2(image.pixelColor(p) == sky.pixelColor(p), qPrintable(QString::number(p.x())));
    for (int x : {0, 100, 292})
        QCOMPARE(image.pixelColor(x, 138), QColor(255, 255, 255));

    // Line1: the two rows just above y = 32, blue across the whole width.
    for (int x = 0; x < image.width(); ++x) {
        QCOMPARE(image.pixelColor(x, 30), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(x, 31), QColor(0, 0, 255));
    }
    for (int y : {29, 32})
        QCOMPARE(image.pixelColor(0, y), sky.pixelColor(0, y));
}

void Form1Test::labelsAreTransparent()
{
    const QImage sky(QStringLiteral(":/virabel/sky.jpg"));
    for (ValueLabel* label : form->tabe)
        label->setCaption(QStringLiteral("Nome biblico"));
    const QImage image = form->grab().toImage();

    for (QLabel* label : allLabels(*form)) {
        if (!label->isVisibleTo(form.get()))
            continue;
        // Where a label draws no letter, the picture shows: most of its box.
        const QRect box = label->geometry() & image.rect();
        int sky_pixels = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                sky_pixels += near(image.pixelColor(x, y), sky.pixelColor(x, y), 2);
        }
        const double share = double(sky_pixels) / (box.width() * box.height());
        QVERIFY2(share > 0.5, qPrintable(label->text() + ": " + QString::number(share)));
        QVERIFY2(share < 1.0, qPrintable(label->text() + " draws nothing"));
    }
}

void Form1Test::valueLabelsSizeThemselves_data()
{
    QTest::addColumn<int>("index");
    for (int i = 1; i <= 5; ++i)
        QTest::addRow("tabe(%d)", i) << i;
}

void Form1Test::valueLabelsSizeThemselves()
{
    QFETCH(int, index);
    ValueLabel* label = form->tabe[index];
    const QPoint place = label->pos();
    const QFontMetrics metrics(form->font());
    QCOMPARE(label->font(), form->font());

    for (const QString& caption : {QStringLiteral("Nome biblico"), QStringLiteral("Raro"),
                                   QStringLiteral("Domenica delle Palme"), QStringLiteral("W")}) {
        label->setCaption(caption);
        QCOMPARE(label->caption(), caption);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
        QCOMPARE(form->valueLabelWidthTwips(index), float(label->width() * 15));
    }

    // The caption drawn fills its box: its last letter ends at the label's right edge.
    setTextColour(label, QPalette::WindowText, Qt::red);
    label->setCaption(QStringLiteral("Nome dell'antica Roma"));
    const QImage image = form->grab().toImage();
    const QRect box = label->geometry();
    QVERIFY(redPixels(image, box) > 0);
    QCOMPARE(redPixels(image, QRect(box.right() + 1, box.top(), 20, box.height())), 0);
    QVERIFY(redPixels(image, QRect(box.right() - 3, box.top(), 4, box.height())) > 0);

    label->setCaption(QString());
    QCOMPARE(label->geometry(), QRect(place, QSize(3, 13))); // 45 x 195 twips
    QCOMPARE(form->valueLabelWidthTwips(index), 45.0f);
}

void Form1Test::longValueRunsToTheEdgeOnOneLine()
{
    for (int index : {3, 4}) {
        ValueLabel* label = form->tabe[index];
        setTextColour(label, QPalette::WindowText, Qt::red);
        label->setCaption(kLongText);
        QVERIFY(label->geometry().right() > form->width());
        QVERIFY(form->valueLabelWidthTwips(index) > float(OverflowWidth));
        QCOMPARE(label->height(), QFontMetrics(form->font()).height());

        const QImage image = form->grab().toImage();
        const QRect row(label->x(), label->y(), form->width() - label->x(), label->height());
        // Cut off at the window's right edge, not elided before it ...
        QVERIFY(redPixels(image, QRect(form->width() - 12, row.top(), 12, row.height())) > 0);
        // ... and never wrapped onto a second line.
        QCOMPARE(redPixels(image, QRect(0, row.bottom() + 1, form->width(), 8)), 0);
        label->setCaption(QString());
    }
}

void Form1Test::fixedValueLabels()
{
    for (int index : {0, 6}) {
        ValueLabel* label = form->tabe[index];
        const QRect box = label->geometry();
        for (const QString& caption : {kLongText, QStringLiteral("Femminile"), QString()}) {
            label->setCaption(caption);
            QCOMPARE(label->geometry(), box);
        }
    }
    QCOMPARE(form->valueLabelWidthTwips(0), float(OverflowWidth));
    QCOMPARE(form->valueLabelWidthTwips(6), 2175.0f);
}

void Form1Test::tabe0NeverShows()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    ValueLabel* name = form->tabe[0];
    setTextColour(name, QPalette::WindowText, Qt::red);
    name->setCaption(QStringLiteral("Gherardo"));
    form->setOuterHeight(ExpandedHeight);
    QVERIFY(!name->isVisible());
    QCOMPARE(redPixels(form->grab().toImage(), form->rect()), 0);
}

void Form1Test::outerSize()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QPoint topLeft = form->pos();

    form->setOuterWidth(FormWidth);
    form->setOuterHeight(CollapsedHeight);
    QCOMPARE(form->outerWidth(), FormWidth);
    QCOMPARE(form->outerHeight(), CollapsedHeight);
    QCOMPARE(form->size(), QSize(293, 32)); // the strip above Line1, 4395 x 480 twips
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QTRY_COMPARE(form->pos(), topLeft);
    // The top row is in view, nothing below the line is.
    for (QWidget* top :
         {static_cast<QWidget*>(form->Label1), static_cast<QWidget*>(form->Combo2),
          static_cast<QWidget*>(form->Combo1), static_cast<QWidget*>(form->Command1)})
        QVERIFY(form->rect().contains(top->geometry()));
    for (QLabel* label : allLabels(*form)) {
        if (label != form->Label1)
            QVERIFY2(!form->rect().intersects(label->geometry()), qPrintable(label->text()));
    }

    form->setOuterWidth(FormWidth);
    form->setOuterHeight(ExpandedHeight);
    QCOMPARE(form->size(), QSize(293, 139));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QTRY_COMPARE(form->pos(), topLeft);
    // All six rows are in view; the last ends 2 pixels (30 twips) above the bottom.
    for (QLabel* label : allLabels(*form))
        QVERIFY(form->rect().contains(label->geometry()));
    QCOMPARE(form->Label7->geometry().bottom() + 1, form->height() - 2);
}

void Form1Test::centredOnTheScreen()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The outer window as laid out (frame 3 pixels wide, title bar 29 high) is centred.
    const QRect outer(form->geometry().topLeft() - QPoint(3, 29), QSize(299, 171));
    const QPoint centre = form->screen()->availableGeometry().center();
    QVERIFY2((outer.center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(outer.center().x()).arg(outer.center().y())));
}

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
