// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as laid out: places, sizes, texts, fonts, colours, stacking, tab order, the
// picture, the value labels and the outer size. Runs on the offscreen platform.

#include "Form1.h"

#include "ValueLabel.h"
#include "WindowSize.h"
#include "WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

using windowtest::control;
using windowtest::valueLabel;

// A place and size laid out in twips, in logical pixels.
QRect twips(int left, int top, int width, int height)
{
    // One pixel is 15 twips at 96 pixels to the inch, and the division drops remainders, so the
    // values passed in are multiples of 15. twips(1440, 840, 2895, 255) gives x 96, y 56, width
    // 193 and height 17.
    return {left / 15, top / 15, width / 15, height / 15};
}

// Label1 to Label7 and the value labels tabe(0) to tabe(6).
QList<QLabel*> labelsOf(const Form1& form)
{
    // ValueLabel objects are found here too because they are QLabels. Limiting the search to
    // direct children keeps out any label nested inside another control, so the tests can rely on
    // a count of 14.
    return form.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

// Works out from the fonts installed on the machine which family fonts() should find, in order of
// preference. The result is empty when none of the three faces is installed.
QString expectedFamily()
{
    const QStringList installed = QFontDatabase::families();
    // An installed bitmap version of the first face is not enough: it must also scale smoothly,
    // otherwise the search goes on to the two faces below.
    if (installed.contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) &&
        QFontDatabase::isSmoothlyScalable(QStringLiteral("MS Sans Serif")))
        return QStringLiteral("MS Sans Serif");
    for (const QString& face :
         {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans")}) {
        if (installed.contains(face, Qt::CaseInsensitive))
            return face;
    }
    // With an empty result, fonts() checks the sans-serif style hint instead of a family name.
    return {};
}

// Compares red, green and blue separately, each within the tolerance, and ignores alpha. With a
// tolerance of 2, (100, 150, 200) matches (102, 148, 200) but not (103, 150, 200).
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
    // Clipping to the image keeps pixelColor within range for strips that reach past the window's
    // edge. An area wholly outside the image leaves an empty rectangle, and the count stays 0.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 1 or 0. The thresholds take slightly blended reds such as (210,
            // 50, 50) but not the pale edge of a smoothed letter, such as (255, 128, 128).
            count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    }
    return count;
}

// Changes one role in a copy of the widget's palette and sets the copy back, so the other roles
// keep their colours. Labels draw their text with WindowText, a line edit with Text on Base.
void setTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

const QString LongText = QStringLiteral(
    "Nome di un santo venerato in tutta l'Italia meridionale, vescovo di Taranto nel settimo "
    "secolo, giunto dall'Irlanda in pellegrinaggio e rimasto in Puglia fino alla morte; patrono "
    "della città, dove se ne celebra la festa con grande concorso di popolo");

} // namespace

// Qt Test runs the private slots in the order declared, with init() and cleanup() around each one
// and around each row of a data table. Every run therefore has a window of its own, and a test may
// expand it, recolour it or fill its labels without affecting the next.
class Form1Test : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // A slot whose name ends in _data fills the table for the test of the same name. The two names
    // must stay in step, or the test runs without its rows.
    void everyControlCarriesItsMemberName_data();
    void everyControlCarriesItsMemberName();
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
    // Kept out of the private slots, because Qt Test would otherwise run it as a test of its own.
    void expand();

    // Owns the window and, through Qt's parent relation, its controls. Pointers to controls that a
    // test looks up are valid until cleanup() resets this.
    std::unique_ptr<Form1> form;
};

void Form1Test::init()
{
    form = windowtest::makeWindow();
}

void Form1Test::cleanup()
{
    form.reset();
}

// Start-up shows the window collapsed; a search that finds a name shows the whole of it. Dalia's
// values are all short enough to show black.
void Form1Test::expand()
{
    windowtest::findName(*form, QStringLiteral("Dalia"));
    QVERIFY(windowtest::isExpanded(*form));
}

void Form1Test::everyControlCarriesItsMemberName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");

    for (int i = 1; i <= 7; ++i)
        QTest::addRow("Label%d", i) << QStringLiteral("Label%1").arg(i) << "QLabel";
    QTest::newRow("Combo2") << "Combo2"
                            << "QComboBox";
    QTest::newRow("NomeT") << "NomeT"
                           << "QLineEdit";
    QTest::newRow("Combo1") << "Combo1"
                            << "QComboBox";
    QTest::newRow("Command1") << "Command1"
                              << "QPushButton";
    QTest::newRow("Line1") << "Line1"
                           << "QWidget";
    QTest::newRow("Dir1") << "Dir1"
                          << "QWidget";
    for (int i = 0; i <= 6; ++i)
        QTest::addRow("tabe(%d)", i) << QStringLiteral("tabe(%1)").arg(i) << "ValueLabel";
}

void Form1Test::everyControlCarriesItsMemberName()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    // The search goes through all levels, so a second widget of the same name inside a combo box,
    // for example, would raise the count above 1. The parent check that follows then requires the
    // one match to be a direct child of the window.
    const QList<QWidget*> named = form->findChildren<QWidget*>(name);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.first()->parentWidget(), form.get());
    // className() gives the most derived class that has Q_OBJECT, so the match is exact: a
    // ValueLabel in a row that expects QLabel fails, although it is one by inheritance.
    QCOMPARE(QString::fromLatin1(named.first()->metaObject()->className()), type);
}

void Form1Test::window()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Virabel"));

    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // With CustomizeWindowHint set, Qt takes the title bar hints as given instead of adding its
    // defaults, which is what lets the minimise and maximise buttons stay away.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowType() != Qt::Tool); // a tool window keeps the program running

    QCOMPARE(form->palette().color(QPalette::Window), QColor(255, 255, 255));
    // Collapsed at start-up, at a fixed size.
    QVERIFY(windowtest::isCollapsed(*form));
    QCOMPARE(form->minimumSize(), form->size());
    QCOMPARE(form->maximumSize(), form->size());

    const QIcon icon = form->windowIcon();
    QVERIFY(!icon.isNull());
    // The icon may hold other sizes as well; 32 by 32 has to be among them.
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
}

void Form1Test::places_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");

    QTest::newRow("Label1") << "Label1" << twips(120, 120, 735, 255);
    // Combo2 covers x 56 to 176 and y 8 to 28 in pixels. NomeT has the same corner but is 8 pixels
    // narrower and 2 lower, so it fits inside, and Combo1 begins at x 176, under the last column
    // of Combo2. combo2CoversNomeT() depends on both overlaps.
    QTest::newRow("Combo2") << "Combo2" << twips(840, 120, 1815, 315);
    QTest::newRow("NomeT") << "NomeT" << twips(840, 120, 1695, 285);
    QTest::newRow("Combo1") << "Combo1" << twips(2640, 120, 750, 315);
    QTest::newRow("Command1") << "Command1" << twips(3480, 120, 855, 255);
    // From (0, 480) to (4440, 480) twips, two pixels thick, just above y = 32 pixels.
    QTest::newRow("Line1") << "Line1" << QRect(0, 30, 296, 2);
    QTest::newRow("Label2") << "Label2" << twips(120, 600, 615, 255);
    QTest::newRow("tabe(6)") << "tabe(6)" << twips(1440, 600, 2175, 255);
    QTest::newRow("Label3") << "Label3" << twips(120, 840, 1215, 255);
    // Before the first search tabe(1) to tabe(5) are empty and have the size of an empty value
    // label, 3 by 13 pixels. tabe(0) shares the corner of tabe(1) but has a fixed width of 193
    // pixels.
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
    // Dir1 starts at the corner of Label1, so the two overlap in a square of 17 by 17 pixels.
    QTest::newRow("Dir1") << "Dir1" << twips(120, 120, 255, 315);
}

void Form1Test::places()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QWidget* widget = control(*form, name);
    QVERIFY(widget);
    // geometry() is relative to the window's client area, so neither the frame nor the position on
    // the screen enters into it.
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
    QVERIFY(widget);
    // The casts sort the row by kind of control. The QLabel branch takes the ValueLabel rows too,
    // and a row naming any other kind of widget ends in QFAIL rather than passing unchecked.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        // QLabel's default format guesses from the text whether it is markup. Plain text makes a
        // value show character for character.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!label->wordWrap());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QCOMPARE(combo->currentText(), text);
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
        // Qt gives a combo box a completer when it becomes editable, so it has to be taken away
        // after that step. With one in place, typing the start of a listed name would fill in the
        // rest.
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
    QVERIFY(widget);
    const QFont font = widget->font();
    // Sized in the layout's logical pixels, 96 to the inch.
    QCOMPARE(font.pixelSize(), qRound(points * 96 / 72));
    QCOMPARE(font.bold(), bold);
    const QString family = expectedFamily();
    // QFontInfo reports the font that Qt actually resolved, while the QFont itself would only
    // repeat the family asked for.
    if (!family.isEmpty())
        QCOMPARE(QFontInfo(font).family(), family);
    else
        QCOMPARE(QFontInfo(font).styleHint(), QFont::SansSerif);

    // Read from the application at run time, so the test holds under a theme whose text is not
    // black.
    const QColor standard = QApplication::palette().color(QPalette::WindowText);
    QCOMPARE(widget->palette().color(QPalette::WindowText), colour.isValid() ? colour : standard);
}

void Form1Test::stacking_data()
{
    // Each row: a control and one that lies beneath it.
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    // Listed from top to bottom. The loop makes four rows of neighbours, which settle the whole
    // order, since being above carries over from one pair to the next.
    const QStringList order = {"Combo2", "Combo1", "Dir1", "Command1", "NomeT"};
    for (int i = 0; i + 1 < order.size(); ++i) {
        QTest::addRow("%s over %s", qPrintable(order[i]), qPrintable(order[i + 1]))
            << order[i] << order[i + 1];
    }
    // NomeT is the lowest of the five above, so lying over these surfaces puts the other four over
    // them as well.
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
    // indexOf() gives -1 for a control that was not found. Without this check a missing lower
    // control would pass as lying beneath the upper one.
    QVERIFY(upperIndex >= 0 && lowerIndex >= 0);
    QVERIFY2(upperIndex > lowerIndex, qPrintable(upper + " lies beneath " + lower));
}

void Form1Test::combo2CoversNomeT()
{
    auto* Combo2 = control<QComboBox>(*form, QStringLiteral("Combo2"));
    auto* Combo1 = control<QComboBox>(*form, QStringLiteral("Combo1"));
    auto* NomeT = control<QLineEdit>(*form, QStringLiteral("NomeT"));
    QVERIFY(Combo2 && Combo1 && NomeT);
    QVERIFY(Combo2->geometry().contains(NomeT->geometry()));
    // Combo2 also covers the leftmost pixel of Combo1.
    const QPoint overlap(Combo1->x(), Combo1->y() + 5);
    // childAt() returns the innermost widget at the point, which may be the combo box itself or
    // its edit field. Either one proves that Combo2 is on top there.
    QWidget* atOverlap = form->childAt(overlap);
    QVERIFY(atOverlap == Combo2 || Combo2->isAncestorOf(atOverlap));

    // Whatever NomeT holds, none of it shows.
    NomeT->setText(QStringLiteral("MMMMMMMMMMMMMMMM"));
    setTextColour(NomeT, QPalette::Text, Qt::red);
    // With the background red as well as the letters, any part of NomeT that showed would count,
    // even where it holds no text.
    setTextColour(NomeT, QPalette::Base, Qt::red);
    const QImage image = form->grab().toImage();
    // The area is NomeT's box with 2 pixels added on each side, 117 by 23 pixels, so that a border
    // drawn just outside the box would be noticed too.
    QCOMPARE(redPixels(image, NomeT->geometry().adjusted(-2, -2, 2, 2)), 0);
}

void Form1Test::tabOrder()
{
    // Widgets have the focus only in an active window, so this must come before the first check of
    // hasFocus().
    QVERIFY(windowtest::showActive(*form));
    QWidget* NomeT = control(*form, QStringLiteral("NomeT"));
    QWidget* Command1 = control(*form, QStringLiteral("Command1"));
    QWidget* Combo1 = control(*form, QStringLiteral("Combo1"));
    QWidget* Combo2 = control(*form, QStringLiteral("Combo2"));
    QVERIFY(NomeT && Command1 && Combo1 && Combo2);
    QVERIFY(NomeT->hasFocus()); // the first control of the tab order

    // The fourth step returns to NomeT and so closes the ring. The fifth goes on to Command1, from
    // where the next loop walks the same ring backwards.
    for (QWidget* next : {Command1, Combo1, Combo2, NomeT, Command1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(next->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    }
    for (QWidget* previous : {NomeT, Combo2, Combo1, Command1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY2(previous->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    }
    const QList<QLabel*> labels = labelsOf(*form);
    QCOMPARE(labels.size(), 14);
    // Without a focus policy the labels are neither stops for the Tab key nor able to take the
    // focus on a click.
    for (QLabel* label : labels)
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void Form1Test::enterAndEscapeStartNothing()
{
    QVERIFY(windowtest::showActive(*form));
    auto* Combo1 = control<QComboBox>(*form, QStringLiteral("Combo1"));
    auto* Combo2 = control<QComboBox>(*form, QStringLiteral("Combo2"));
    auto* Command1 = control<QPushButton>(*form, QStringLiteral("Command1"));
    QWidget* NomeT = control(*form, QStringLiteral("NomeT"));
    QVERIFY(Combo1 && Combo2 && Command1 && NomeT);
    QSignalSpy clicks(Command1, &QPushButton::clicked);
    // The casts give the three list entries one common type, which the braces need in order to
    // form a list.
    for (QWidget* field : {NomeT, static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Combo1)}) {
        field->setFocus();
        // The typed text gives Enter something to act on: under another insert policy, a combo box
        // would add it to its list as a new item.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ada"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // A default button would be clicked by Enter, and a dialog would close on Escape. No click and
    // a window still in view rule out both.
    QCOMPARE(clicks.count(), 0);
    QVERIFY(form->isVisible());
    // Enter adds nothing to the lists.
    QCOMPARE(Combo1->count(), 3);
    QCOMPARE(Combo2->count(), 997);
}

void Form1Test::pictureAndLine()
{
    const QImage sky(QStringLiteral(":/virabel/sky.jpg"));
    QCOMPARE(sky.size(), QSize(320, 138));
    QVERIFY(!sky.hasAlphaChannel());

    // The collapsed window is only 32 pixels high, so it has to be expanded before the picture can
    // be compared over its full height.
    expand();
    const QImage image = form->grab().toImage();
    // 4395 by 2085 twips. The picture is 320 by 138, so its right-hand 27 columns are cut off and
    // one row of the window, y = 138, is left below it.
    QCOMPARE(image.size(), QSize(293, 139));
    // Natural size from the top-left corner: neither moved, nor stretched, nor tiled. Every pixel
    // that no control covers shows the picture's own pixel, and the row below the picture is the
    // white background.
    QRegion covered;
    // isVisible() would be false for each child here, because the window itself has not been
    // shown. isVisibleTo() asks whether the child would appear along with the window, which leaves
    // out hidden ones such as tabe(0).
    for (const QWidget* child : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(form.get()))
            covered += child->geometry();
    int skyPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (covered.contains(QPoint(x, y)))
                continue;
            const QColor expected = y < sky.height() ? sky.pixelColor(x, y) : QColor(Qt::white);
            QVERIFY2(image.pixelColor(x, y) == expected,
                     qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
            ++skyPixels;
        }
    }
    // Guards against a loop that skips nearly everything and so proves little: more than half of
    // the 40727 pixels must have been compared.
    QVERIFY(skyPixels > image.width() * image.height() / 2);

    // Line1: the two rows just above y = 32, blue across the whole width.
    for (int x = 0; x < image.width(); ++x) {
        QCOMPARE(image.pixelColor(x, 30), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(x, 31), QColor(0, 0, 255));
    }
    // The rows directly above and below the line show the picture again, so the line is exactly
    // two pixels thick. No other control reaches column 0, as the leftmost ones start at x 8.
    for (int y : {29, 32})
        QCOMPARE(image.pixelColor(0, y), sky.pixelColor(0, y));
}

void Form1Test::labelsAreTransparent()
{
    const QImage sky(QStringLiteral(":/virabel/sky.jpg"));
    expand();
    // The same short text in each value label leaves most of its box free of letters, which the
    // share measured below depends on.
    for (int k = 0; k <= 6; ++k)
        valueLabel(*form, k)->setCaption(QStringLiteral("Nome biblico"));
    const QImage image = form->grab().toImage();

    const QList<QLabel*> labels = labelsOf(*form);
    QCOMPARE(labels.size(), 14);
    for (QLabel* label : labels) {
        if (!label->isVisibleTo(form.get()))
            continue;
        // Where a label draws no letter, the picture shows: most of its box.
        const QRect box = label->geometry() & image.rect();
        int sky_pixels = 0;
        // The lowest label, Label7, ends at y 136, so the same coordinates are also valid in the
        // picture, which is 138 rows high.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                sky_pixels += near(image.pixelColor(x, y), sky.pixelColor(x, y), 2);
        }
        // An opaque background would bring the share close to 0, and a label that draws no letters
        // would bring it to exactly 1. Both limits are therefore needed.
        const double share = double(sky_pixels) / (box.width() * box.height());
        QVERIFY2(share > 0.5, qPrintable(label->objectName() + ": " + QString::number(share)));
        QVERIFY2(share < 1.0, qPrintable(label->objectName() + " draws nothing"));
    }
}

void Form1Test::valueLabelsSizeThemselves_data()
{
    QTest::addColumn<int>("index");
    // tabe(0) and tabe(6) are left out because their size is fixed; fixedValueLabels() covers
    // them.
    for (int i = 1; i <= 5; ++i)
        QTest::addRow("tabe(%d)", i) << i;
}

void Form1Test::valueLabelsSizeThemselves()
{
    QFETCH(int, index);
    expand();
    ValueLabel* label = valueLabel(*form, index);
    const QPoint place = label->pos();
    const QFontMetrics metrics(form->font());
    // The expected sizes are measured with the window's font, so they hold only if the label uses
    // that same font.
    QCOMPARE(label->font(), form->font());

    // The captions follow one another on the same label, shorter after longer and the reverse, so
    // the label has to shrink as well as grow. Its top-left corner stays put throughout.
    for (const QString& caption : {QStringLiteral("Nome biblico"), QStringLiteral("Raro"),
                                   QStringLiteral("Domenica delle Palme"), QStringLiteral("W")}) {
        label->setCaption(caption);
        QCOMPARE(label->caption(), caption);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
        QCOMPARE(label->widthTwips(), float(label->width() * 15));
    }

    // The caption drawn fills its box: its last letter ends at the label's right edge.
    setTextColour(label, QPalette::WindowText, Qt::red);
    label->setCaption(QStringLiteral("Nome dell'antica Roma"));
    const QImage image = form->grab().toImage();
    const QRect box = label->geometry();
    QVERIFY(redPixels(image, box) > 0);
    // right() is the last column inside the box, so this strip is the 20 columns just outside it,
    // while the next check looks at the last four columns inside.
    QCOMPARE(redPixels(image, QRect(box.right() + 1, box.top(), 20, box.height())), 0);
    QVERIFY(redPixels(image, QRect(box.right() - 3, box.top(), 4, box.height())) > 0);

    label->setCaption(QString());
    // An empty caption has no width to measure, so the label goes back to the fixed size it had at
    // start-up.
    QCOMPARE(label->geometry(), QRect(place, QSize(3, 13))); // 45 x 195 twips
    QCOMPARE(label->widthTwips(), 45.0f);
}

void Form1Test::longValueRunsToTheEdgeOnOneLine()
{
    expand();
    for (int index : {3, 4}) {
        ValueLabel* label = valueLabel(*form, index);
        setTextColour(label, QPalette::WindowText, Qt::red);
        label->setCaption(LongText);
        QVERIFY(label->geometry().right() > form->width());
        // 2895 twips is the fixed width of tabe(0), the limit beyond which a search marks a value
        // red.
        QVERIFY(label->widthTwips() > 2895.0f);
        QCOMPARE(label->height(), QFontMetrics(form->font()).height());

        const QImage image = form->grab().toImage();
        const QRect row(label->x(), label->y(), form->width() - label->x(), label->height());
        // Cut off at the window's right edge, not elided before it ...
        QVERIFY(redPixels(image, QRect(form->width() - 12, row.top(), 12, row.height())) > 0);
        // ... and never wrapped onto a second line.
        QCOMPARE(redPixels(image, QRect(0, row.bottom() + 1, form->width(), 8)), 0);
        // The label keeps its red colour, but an empty caption draws nothing, so the next round
        // counts red from its own label alone.
        label->setCaption(QString());
    }
}

void Form1Test::fixedValueLabels()
{
    for (int index : {0, 6}) {
        ValueLabel* label = valueLabel(*form, index);
        const QRect box = label->geometry();
        // A text far too long, an ordinary one and an empty one: the box must neither grow with
        // the first nor shrink to the empty size with the last.
        for (const QString& caption : {LongText, QStringLiteral("Femminile"), QString()}) {
            label->setCaption(caption);
            QCOMPARE(label->geometry(), box);
        }
    }
    QCOMPARE(valueLabel(*form, 0)->widthTwips(), 2895.0f);
    QCOMPARE(valueLabel(*form, 6)->widthTwips(), 2175.0f);
}

void Form1Test::tabe0NeverShows()
{
    form->show();
    // The window has to be on the screen, because isVisible() is false for any child of a hidden
    // window and the check below would then prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    expand();
    ValueLabel* name = valueLabel(*form, 0);
    QCOMPARE(name->caption(), QStringLiteral("Dalia"));
    setTextColour(name, QPalette::WindowText, Qt::red);
    QVERIFY(!name->isVisible());
    // Dalia's values are drawn in black, so a red pixel anywhere in the window could come only
    // from tabe(0).
    QCOMPARE(redPixels(form->grab().toImage(), form->rect()), 0);
}

void Form1Test::outerSize()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Taken once the window is exposed, when it has its place on the screen. Both changes of size
    // below must keep this corner.
    const QPoint topLeft = form->pos();
    const QList<QLabel*> labels = labelsOf(*form);
    QCOMPARE(labels.size(), 14);

    // Start-up: the strip above Line1, 4395 x 480 twips.
    QVERIFY(windowtest::isCollapsed(*form));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // The top row is in view, nothing below the line is.
    for (const char* top : {"Label1", "Combo2", "Combo1", "Command1"})
        QVERIFY2(form->rect().contains(control(*form, QLatin1String(top))->geometry()), top);
    // The collapsed height is 32 pixels and the second row starts at y 40, so the labels other
    // than Label1 lie wholly outside the window.
    for (QLabel* label : labels) {
        if (label->objectName() != QLatin1String("Label1"))
            QVERIFY2(!form->rect().intersects(label->geometry()), qPrintable(label->objectName()));
    }

    // A search that finds a name shows the whole client area, 4395 x 2085 twips, in place.
    expand();
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // The window system may report a move or resize late, so the position is polled until it
    // matches or the time runs out.
    QTRY_COMPARE(form->pos(), topLeft);
    // All six rows are in view; the last ends 2 pixels (30 twips) above the bottom.
    for (QLabel* label : labels)
        QVERIFY2(form->rect().contains(label->geometry()), qPrintable(label->objectName()));
    // In pixels, Label7 starts at y 120 and is 17 high, so it ends at 137 of the window's 139.
    QCOMPARE(control(*form, QStringLiteral("Label7"))->geometry().bottom() + 1, form->height() - 2);

    // One that finds none collapses it again, in place.
    windowtest::findName(*form, QStringLiteral("Adal"));
    // "Adal" merely begins with the stored name "Ada", so a match on part of a name would leave
    // the window expanded here.
    QVERIFY(windowtest::isCollapsed(*form));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QTRY_COMPARE(form->pos(), topLeft);
}

void Form1Test::centredOnTheScreen()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The outer window as laid out at start-up (frame 3 pixels wide, title bar 29 high, the
    // collapsed outer size 4485 x 960 twips) is centred.
    const QRect outer(form->geometry().topLeft() - QPoint(3, 29), QSize(299, 64));
    // The available area leaves out space the desktop reserves, such as a task bar, so its centre
    // may differ from that of the whole screen.
    const QPoint centre = form->screen()->availableGeometry().center();
    // Halving odd sizes rounds to whole pixels, so a difference of up to 2 pixels, both axes added
    // together, still counts as centred.
    QVERIFY2((outer.center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(outer.center().x()).arg(outer.center().y())));
}

// Supplies main() with a QApplication, which widgets need. The class is defined in this source
// file, so the moc output for its Q_OBJECT has to be included after it.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
