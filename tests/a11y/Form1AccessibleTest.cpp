// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology finds of the window, read in the program through Qt's accessibility
// interfaces on the offscreen platform: the tree without the hidden and covered widgets, the
// names of the controls whatever they hold, and the values as text named by their captions.

#include "AccessibleText.h"
#include "ComplexWidgets.h"
#include "DescribedWindow.h"
#include "Form1.h"
#include "SearchAnnouncer.h"
#include "ValueLabel.h"
#include "WindowTest.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace {

using windowtest::control;
using windowtest::valueLabel;

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Room for one widget at a time, each made where the one before it was.
struct Place
{
    alignas(Form1) unsigned char bytes[std::max(sizeof(Form1), sizeof(QComboBox))];
    QWidget* made = nullptr;
    template <typename Widget> Widget* make()
    {
        unmake();
        auto* widget = new (bytes) Widget;
        made = widget;
        return widget;
    }
    void unmake()
    {
        if (made)
            made->~QWidget();
        made = nullptr;
    }
    ~Place() { unmake(); }
};

// Ends the test run, naming the query, when a query has given no answer within a few seconds: a
// query that never comes back would hold the window as it holds the test.
class QueryWatch
{
public:
    QueryWatch() : m_watcher([this] { watch(); }) {}
    ~QueryWatch()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_one();
        m_watcher.join();
    }

    // The query about to be asked, until the next one.
    void asking(const QString& query)
    {
        const std::lock_guard lock(m_mutex);
        m_query = query.toStdString();
        m_since = std::chrono::steady_clock::now();
        ++m_asked;
        m_changed.notify_one();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            const unsigned asked = m_asked;
            if (!m_changed.wait_until(lock, m_since + Limit,
                                      [&] { return m_done || m_asked != asked; }) &&
                asked != 0) {
                std::fprintf(stderr, "FAIL: no answer within %d s to %s\n", int(Limit.count()),
                             m_query.c_str());
                std::_Exit(1);
            }
        }
    }

    static constexpr std::chrono::seconds Limit{5};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_query;
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
    unsigned m_asked = 0;
    bool m_done = false;
    std::thread m_watcher;
};

const char* const Captions[] = {"Provenienza", "Diffusione", "Derivazione",
                                "Famoso per",  "Onomastico", "Sesso"};

} // namespace

class Form1AccessibleTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theTreeHoldsWhatAPersonSees();
    void theCoveredFieldIsReadAndEditedOffTheScreen();
    void theControlsKeepTheirNamesWhateverTheyHold();
    void theComboBoxesOpenTheirListThroughTheirAction();
    void eachValueIsTextNamedByItsCaption();
    void theTextOfAValueIsReadInPieces();
    void everyTextAnswersEveryQueryAtOnce();
    void theCharactersAreWhereTheWindowDrawsThem();
    void theWindowTellsWhatASearchFound();
    void everySearchIsToldWhatItFound();
    void aNewListLeavesTheNameFieldsTextAlone();
    void anObjectMadeWhereADescribedOneWasIsAnOrdinaryOne();
    void enterInTheOpenListIsTheScreenReadersFirst();

private:
    void show();
    void search(const QString& name);
    QAccessibleTextInterface* valueText(int row) const;

    std::unique_ptr<Form1> form;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* NomeT = nullptr;
    QPushButton* Command1 = nullptr;
};

void Form1AccessibleTest::init()
{
    form = windowtest::makeWindow();
    Combo1 = control<QComboBox>(*form, QStringLiteral("Combo1"));
    Combo2 = control<QComboBox>(*form, QStringLiteral("Combo2"));
    NomeT = control<QLineEdit>(*form, QStringLiteral("NomeT"));
    Command1 = control<QPushButton>(*form, QStringLiteral("Command1"));
    QVERIFY(Combo1 && Combo2 && NomeT && Command1);
}

void Form1AccessibleTest::cleanup()
{
    form.reset();
}

void Form1AccessibleTest::show()
{
    QVERIFY(windowtest::showActive(*form));
}

// Types the name where the keys go at start-up and presses "Trova".
void Form1AccessibleTest::search(const QString& name)
{
    NomeT->setText(name);
    QTest::mouseClick(Command1, Qt::LeftButton);
}

// The text of the value row 0 to 5, tabe(1) to tabe(6).
QAccessibleTextInterface* Form1AccessibleTest::valueText(int row) const
{
    return accessible(valueLabel(*form, row + 1))->textInterface();
}

void Form1AccessibleTest::theTreeHoldsWhatAPersonSees()
{
    show();
    QAccessibleInterface* window = accessible(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Virabel"));

    // The children of `parent` in the tree, each of which has it as its parent.
    const auto listed = [](QAccessibleInterface* parent) {
        QList<QObject*> children;
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            if (!child || parent->indexOfChild(child) != i || child->parent() != parent)
                return QList<QObject*>{};
            children << child->object();
        }
        std::sort(children.begin(), children.end());
        return children;
    };
    const auto controls = [this](std::initializer_list<const char*> names) {
        QList<QObject*> widgets;
        for (const char* name : names)
            widgets << windowtest::control(*form, QLatin1String(name));
        std::sort(widgets.begin(), widgets.end());
        return widgets;
    };
    // Not tabe(0), Dir1 or the blue line; NomeT, which has the focus at start-up, and the
    // notification of what a search found, which shows nothing on the window. The rows below the
    // line, as one group, only while the window shows them: after a search that finds a name,
    // until the focus arrives in a combo box, which collapses the window.
    auto* announcer = form->findChild<SearchAnnouncer*>();
    QVERIFY(announcer);
    QList<QObject*> top = controls({"Label1", "Command1", "Combo1", "Combo2", "NomeT"})
                          << announcer;
    std::sort(top.begin(), top.end());
    const QList<QObject*> rows =
        controls({"Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "tabe(1)", "tabe(2)",
                  "tabe(3)", "tabe(4)", "tabe(5)", "tabe(6)"});
    QVERIFY(!top.contains(nullptr) && !rows.contains(nullptr));
    // Out of the tree, a row is off the screen.
    const auto rowsOffScreen = [&rows] {
        return std::all_of(rows.begin(), rows.end(),
                           [](QObject* row) { return accessible(row)->state().offscreen; });
    };
    QCOMPARE(listed(window), top);
    QVERIFY(rowsOffScreen());

    search(QStringLiteral("gherardo"));
    QCOMPARE(window->childCount(), top.size() + 1);
    QAccessibleInterface* group = nullptr;
    for (int i = 0; i < window->childCount() && !group; ++i) {
        if (window->child(i)->role() == QAccessible::Grouping)
            group = window->child(i);
    }
    QVERIFY(group);
    QCOMPARE(listed(group), rows);
    QVERIFY(!group->state().offscreen);
    for (QObject* row : rows) {
        const QRect place = accessible(row)->rect();
        QVERIFY(group->rect().contains(place));
        // A value cut off runs on past the window's edge: a point at its start.
        const QPoint inside(place.left() + 2, place.center().y());
        QCOMPARE(window->childAt(inside.x(), inside.y()), group);
        QCOMPARE(group->childAt(inside.x(), inside.y()), accessible(row));
        QVERIFY(!accessible(row)->state().offscreen);
    }
    QCOMPARE(
        accessible(windowtest::control(*form, QStringLiteral("Label5")))->text(QAccessible::Name),
        QStringLiteral("Derivazione, testo tagliato:"));

    QTest::mouseClick(Combo1->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(listed(window), top);
    QVERIFY(rowsOffScreen());
    NomeT->setFocus();

    // NomeT lies beneath Combo2: it is a named text field of its own, but what lies under the
    // pointer there is the name field one sees.
    QCOMPARE(QApplication::focusWidget(), NomeT);
    QAccessibleInterface* covered = accessible(NomeT);
    QCOMPARE(covered->parent(), window);
    QCOMPARE(window->focusChild(), covered);
    QCOMPARE(covered->role(), QAccessible::EditableText);
    QCOMPARE(covered->text(QAccessible::Name), QStringLiteral("Nome"));
    QVERIFY(covered->editableTextInterface());
    const QPoint middle = NomeT->mapToGlobal(NomeT->rect().center());
    QCOMPARE(window->childAt(middle.x(), middle.y()), accessible(Combo2));

    QAccessibleInterface* notification = accessible(announcer);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("Gherardo"));
    QVERIFY(!announcer->isVisible());
}

// NomeT has the focus and the keys, but the name field covers it: it is off the screen, its
// characters lie in its place beneath the name field, and what is read and written through its
// text is what it holds, which is what "Trova" looks up.
void Form1AccessibleTest::theCoveredFieldIsReadAndEditedOffTheScreen()
{
    show();
    QTest::keyClicks(NomeT, QStringLiteral("gherado"));
    QAccessibleInterface* covered = accessible(NomeT);
    QVERIFY(covered->state().focused);
    QVERIFY(covered->state().offscreen);
    QVERIFY(covered->state().editable && covered->state().selectableText);
    QAccessibleTextInterface* text = covered->textInterface();
    QAccessibleEditableTextInterface* editable = covered->editableTextInterface();
    QVERIFY(text && editable);
    QCOMPARE(text->text(0, -1), QStringLiteral("gherado"));
    QCOMPARE(covered->text(QAccessible::Value), QStringLiteral("gherado"));
    QCOMPARE(text->characterCount(), 7);
    QCOMPARE(text->cursorPosition(), 7);
    // Each character in the field's place, after the one before it, and found again at its own
    // place.
    const QRect place(NomeT->mapToGlobal(QPoint(0, 0)), NomeT->size());
    for (int offset = 0; offset < 7; ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(place.contains(character) && !character.isEmpty(),
                 qPrintable(QString::number(offset)));
        if (offset > 0)
            QVERIFY(character.left() >= text->characterRect(offset - 1).right());
        QCOMPARE(text->offsetAtPoint(character.center()), offset);
    }
    // After the last character, where the caret stands, a box as high as the others, at their end.
    const QRect caret = text->characterRect(7);
    QCOMPARE(caret.width(), 1);
    QCOMPARE(caret.top(), text->characterRect(6).top());
    QCOMPARE(caret.left(), text->characterRect(6).right() + 1);
    QCOMPARE(text->characterRect(8), QRect());

    // The caret and the selection, either way.
    text->setCursorPosition(5);
    QCOMPARE(NomeT->cursorPosition(), 5);
    QTest::keyClick(NomeT, Qt::Key_Left, Qt::ShiftModifier);
    int start = -1;
    int end = -1;
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(4, 5));
    text->setSelection(0, 1, 3);
    QCOMPARE(NomeT->selectedText(), QStringLiteral("he"));
    // Offsets past either end are held to the text, with nothing said on the console.
    text->setSelection(0, -5, 3);
    QCOMPARE(NomeT->selectedText(), QStringLiteral("ghe"));
    text->addSelection(4, 100);
    QCOMPARE(NomeT->selectedText(), QStringLiteral("ado"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);

    // Edits, with offsets past the end held to it.
    editable->insertText(5, QStringLiteral("r"));
    QCOMPARE(NomeT->text(), QStringLiteral("gherardo"));
    QCOMPARE(text->cursorPosition(), 6);
    editable->replaceText(0, 1, QStringLiteral("G"));
    editable->deleteText(6, 100);
    QCOMPARE(NomeT->text(), QStringLiteral("Gherar"));
    editable->insertText(100, QStringLiteral("do"));
    QCOMPARE(text->text(0, -1), QStringLiteral("Gherardo"));
    QTest::mouseClick(Command1, Qt::LeftButton);
    QCOMPARE(accessible(form->findChild<SearchAnnouncer*>())->text(QAccessible::Name),
             QStringLiteral("Gherardo"));

    // A field that takes no typing takes no edits either.
    NomeT->setReadOnly(true);
    QVERIFY(covered->state().readOnly && !covered->state().editable);
    editable->deleteText(0, -1);
    covered->setText(QAccessible::Value, QString());
    QCOMPARE(NomeT->text(), QStringLiteral("Gherardo"));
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
    const Control controls[] = {{Combo2, "Nome", QAccessible::ComboBox},
                                {Combo1, "Sesso da elencare", QAccessible::ComboBox},
                                {Command1, "Trova", QAccessible::Button}};

    Combo2->lineEdit()->setText(QStringLiteral("gherardo"));
    for (const Control& control : controls) {
        QAccessibleInterface* iface = accessible(control.widget);
        QCOMPARE(iface->role(), control.role);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(control.name));
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());
        QVERIFY(iface->state().focusable);
    }
    QCOMPARE(accessible(Combo2)->text(QAccessible::Value), QStringLiteral("gherardo"));
    QCOMPARE(accessible(Combo1)->text(QAccessible::Value), QStringLiteral("M/F"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Where the text stands in the list, for a screen reader that tells it: nowhere for a text
    // that is none of the list's items.
    const auto placeInList = [](QComboBox* combo) {
        QAccessibleAttributesInterface* attributes = accessible(combo)->attributesInterface();
        const auto custom = attributes ? attributes->attributeValue(QAccessible::Attribute::Custom)
                                             .value<QHash<QString, QString>>()
                                       : QHash<QString, QString>();
        return QStringLiteral("%1 %2 of %3")
            .arg(custom.value(QStringLiteral("valuetext")),
                 custom.value(QStringLiteral("posinset")), custom.value(QStringLiteral("setsize")));
    };
    QCOMPARE(placeInList(Combo1), QStringLiteral("M/F 1 of 3"));
    QCOMPARE(placeInList(Combo2), QStringLiteral("gherardo 0 of 997"));
    Combo2->lineEdit()->setText(QStringLiteral("Gherardo"));
    QCOMPARE(
        placeInList(Combo2),
        QStringLiteral("Gherardo %1 of 997").arg(Combo2->findText(QStringLiteral("Gherardo")) + 1));
    Combo2->lineEdit()->setText(QStringLiteral("gherardo"));
#endif

    // The focus of a combo box is its edit field, which goes by the combo box's name.
    for (QComboBox* combo : {Combo1, Combo2}) {
        QAccessibleInterface* iface = accessible(combo);
        QCOMPARE(iface->childCount(), 2);
        QAccessibleInterface* field = iface->focusChild();
        QCOMPARE(field, accessible(combo->lineEdit()));
        QCOMPARE(iface->child(1), field);
        QCOMPARE(iface->indexOfChild(field), 1);
        QCOMPARE(iface->child(0), accessible(combo->view()));
        // Named as the combo box only while it holds text: a screen reader reads the name of an
        // empty field as if it were its text.
        QCOMPARE(field->text(QAccessible::Name), iface->text(QAccessible::Name));
        QCOMPARE(field->text(QAccessible::Value), combo->currentText());

        // The combo box offers the text it shows as its own, each character where it is drawn.
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, -1), combo->currentText());
        QCOMPARE(text->characterCount(), int(combo->currentText().size()));
        const QRect shown(combo->lineEdit()->mapToGlobal(QPoint(0, 0)), combo->lineEdit()->size());
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            const QRect box = text->characterRect(offset);
            QVERIFY2(shown.contains(box), qPrintable(combo->objectName()));
            QCOMPARE(text->offsetAtPoint(box.center()), offset);
        }
    }

    // The field is labelled by the combo box's name while it holds text ("where am I" names it),
    // and by nothing while it is empty, when a screen reader would read the label as its text.
    const auto label = [](QComboBox* combo) {
        const auto labels = accessible(combo->lineEdit())->relations(QAccessible::Label);
        return labels.size() == 1 ? labels.first().first->text(QAccessible::Name)
                                  : QStringLiteral("%1 labels").arg(labels.size());
    };
    QCOMPARE(label(Combo1), QStringLiteral("Sesso da elencare"));
    QCOMPARE(label(Combo2), QStringLiteral("Nome"));
    Combo2->lineEdit()->clear();
    QCOMPARE(label(Combo2), QString());
    QVERIFY(accessible(Combo2->lineEdit())->text(QAccessible::Name).isEmpty());
    QTest::keyClicks(Combo2->lineEdit(), QStringLiteral("g"));
    QCOMPARE(label(Combo2), QStringLiteral("Nome"));
}

void Form1AccessibleTest::theComboBoxesOpenTheirListThroughTheirAction()
{
    show();
    QAccessibleInterface* filter = accessible(Combo1);
    QAccessibleActionInterface* actions = filter->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    QVERIFY(!filter->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(Combo1->view()->isVisible());
    QVERIFY(filter->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!Combo1->view()->isVisible());
    QVERIFY(!filter->state().expanded);
}

void Form1AccessibleTest::eachValueIsTextNamedByItsCaption()
{
    show();
    for (const QString& name : {QStringLiteral("gherardo"), QStringLiteral("Zoe")}) {
        search(name);
        QCOMPARE(valueLabel(*form, 0)->caption().toLower(), name.toLower());
        for (int row = 0; row < 6; ++row) {
            QAccessibleInterface* iface = accessible(valueLabel(*form, row + 1));
            QCOMPARE(iface->role(), QAccessible::StaticText);
            // Named by its caption, and said to be cut off where it is.
            const QString caption = QString::fromUtf8(Captions[row]);
            QCOMPARE(iface->text(QAccessible::Name),
                     valueLabel(*form, row + 1)->isCutOff()
                         ? caption + QStringLiteral(", testo tagliato")
                         : caption);
            const QString shown = valueLabel(*form, row + 1)->caption();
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
    const QRect label(valueLabel(*form, 1)->mapToGlobal(QPoint(0, 0)),
                      valueLabel(*form, 1)->size());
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

// Every text the window offers (the values, the combo boxes and their edit fields, the covered
// field) answers every query for a piece of it, at every offset and boundary, at once: within the
// text with the piece that holds the offset, outside it with the empty answer, from -1 to -1. A
// screen reader may ask with an offset it read before the text changed.
void Form1AccessibleTest::everyTextAnswersEveryQueryAtOnce()
{
    show();
    QueryWatch watch;
    const struct
    {
        QAccessible::TextBoundaryType boundary;
        const char* name;
    } boundaries[] = {
        {QAccessible::CharBoundary, "char"},         {QAccessible::WordBoundary, "word"},
        {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
        {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "none"}};
    const struct
    {
        Around where;
        const char* name;
    } queries[] = {{Around::At, "at"}, {Around::Before, "before"}, {Around::After, "after"}};
    const auto ask = [](QAccessibleTextInterface* text, Around where, int offset,
                        QAccessible::TextBoundaryType boundary, int* start, int* end) {
        switch (where) {
        case Around::At:
            return text->textAtOffset(offset, boundary, start, end);
        case Around::Before:
            return text->textBeforeOffset(offset, boundary, start, end);
        case Around::After:
            return text->textAfterOffset(offset, boundary, start, end);
        }
        return QString();
    };

    QList<QObject*> objects{Combo2, Combo1, Combo2->lineEdit(), Combo1->lineEdit(), NomeT};
    for (int k = 1; k <= 6; ++k)
        objects << valueLabel(*form, k);
    // Each text empty, then holding a word and a sentence, ending in a full stop; a value with
    // more than a sentence (the longest the table holds), and one shortened by the next search.
    for (const char* typed : {"", "cataldo", "Ada.", "Famoso per. Ada"}) {
        const QString name = QString::fromUtf8(typed);
        Combo2->lineEdit()->setText(name);
        Combo1->lineEdit()->setText(name);
        search(name);
        NomeT->setText(name);
        NomeT->setCursorPosition(int(name.size()) / 2);
        for (QObject* object : objects) {
            QAccessibleTextInterface* text = accessible(object)->textInterface();
            QVERIFY2(text, qPrintable(object->objectName()));
            const QString whole = text->text(0, -1);
            const int length = int(whole.size());
            const bool hasCaret = qobject_cast<QLineEdit*>(object);
            for (const auto& boundary : boundaries) {
                for (const auto& query : queries) {
                    for (int offset : {-2, -1, 0, length / 2, length - 1, length, length + 1,
                                       length + 1000, INT_MAX, INT_MIN}) {
                        const QString what =
                            QStringLiteral("%1 %2(%3, %4) of \"%5\"")
                                .arg(object->objectName(), QLatin1String(query.name))
                                .arg(offset)
                                .arg(QLatin1String(boundary.name), whole);
                        watch.asking(what);
                        int start = 0, end = 0;
                        const QString piece =
                            ask(text, query.where, offset, boundary.boundary, &start, &end);
                        // The offset asked for: -1 is the end, -2 the caret of a field that has
                        // one.
                        int at = offset == -1 ? length : offset;
                        if (offset == -2 && hasCaret)
                            at = text->cursorPosition();
                        if (start == -1) {
                            QVERIFY2(end == -1 && piece.isEmpty(), qPrintable(what));
                        } else {
                            QVERIFY2(0 <= start && start < end && end <= length, qPrintable(what));
                            QVERIFY2(piece == whole.mid(start, end - start), qPrintable(what));
                            QVERIFY2(at >= 0 && at <= length, qPrintable(what));
                        }
                        // Within the text, a piece holds the offset, ends at it or starts after it.
                        const bool within = at >= 0 && at < length;
                        if (query.where == Around::At && within)
                            QVERIFY2(start <= at && at < end, qPrintable(what));
                        if (query.where == Around::Before && start != -1)
                            QVERIFY2(end <= at, qPrintable(what));
                        if (query.where == Around::After && start != -1)
                            QVERIFY2(start > at, qPrintable(what));
                    }
                }
            }
        }
    }
    // A few answers as a screen reader reads them.
    search(QStringLiteral("gherardo"));
    QAccessibleTextInterface* kind = valueText(0);
    int start = 0, end = 0;
    const struct
    {
        Around where;
        int offset;
        QAccessible::TextBoundaryType boundary;
        const char* piece;
        int start, end;
    } answers[] = {
        {Around::At, 0, QAccessible::WordBoundary, "Nome", 0, 4},
        {Around::At, 4, QAccessible::WordBoundary, " ", 4, 5},
        {Around::At, 13, QAccessible::WordBoundary, "medievale", 5, 14},
        {Around::At, 14, QAccessible::WordBoundary, "", -1, -1},
        {Around::At, -1, QAccessible::LineBoundary, "Nome medievale", 0, 14},
        {Around::At, 14, QAccessible::CharBoundary, "", -1, -1},
        {Around::At, 3, QAccessible::CharBoundary, "e", 3, 4},
        {Around::Before, 14, QAccessible::WordBoundary, "medievale", 5, 14},
        {Around::Before, 5, QAccessible::WordBoundary, " ", 4, 5},
        {Around::Before, 4, QAccessible::WordBoundary, "Nome", 0, 4},
        {Around::Before, 0, QAccessible::CharBoundary, "", -1, -1},
        {Around::After, 0, QAccessible::WordBoundary, " ", 4, 5},
        {Around::After, 5, QAccessible::WordBoundary, "", -1, -1},
        {Around::After, 12, QAccessible::CharBoundary, "e", 13, 14},
        {Around::After, 0, QAccessible::LineBoundary, "", -1, -1},
    };
    for (const auto& answer : answers) {
        const QString piece = ask(kind, answer.where, answer.offset, answer.boundary, &start, &end);
        QCOMPARE(piece, QString::fromUtf8(answer.piece));
        QCOMPARE(std::pair(start, end), std::pair(answer.start, answer.end));
    }
}

// Each character is reported where it is drawn, and only where it shows: in a field scrolled to
// its end, the characters it shows where their ink is, those scrolled out of view nowhere; in a
// value cut off by the window's edge, the characters up to the edge, and the value, its group and
// the point at its middle within the window.
void Form1AccessibleTest::theCharactersAreWhereTheWindowDrawsThem()
{
    show();
    const QString typed = QStringLiteral("Massimiliano Michelangelo Bartolomeo");
    QLineEdit* field = Combo2->lineEdit();
    QTest::keyClicks(field, typed);
    Command1->setFocus(); // no caret to draw
    const QImage drawn = field->grab().toImage();
    QVERIFY(!drawn.isNull());
    // The columns of the field that hold ink: darker than the white the field is filled with.
    QList<bool> ink(drawn.width(), false);
    for (int x = 0; x < drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y)
            ink[x] = ink[x] || qGray(drawn.pixel(x, y)) < 160;
    }
    QVERIFY(std::count(ink.begin(), ink.end(), true) > drawn.width() / 3);
    for (QObject* object : {static_cast<QObject*>(field), static_cast<QObject*>(Combo2)}) {
        QAccessibleTextInterface* text = accessible(object)->textInterface();
        QCOMPARE(text->text(0, -1), typed);
        QList<bool> covered(drawn.width(), false);
        int shown = 0;
        for (int offset = 0; offset < typed.size(); ++offset) {
            const QRect box = text->characterRect(offset);
            const QString what = QStringLiteral("%1 at %2").arg(object->objectName()).arg(offset);
            if (box.isEmpty())
                continue;
            ++shown;
            const QRect local(field->mapFromGlobal(box.topLeft()), box.size());
            QVERIFY2(field->rect().contains(local), qPrintable(what));
            QCOMPARE(text->offsetAtPoint(box.center()), offset);
            bool inked = false;
            for (int x = local.left(); x <= local.right(); ++x) {
                covered[x] = true;
                inked = inked || ink[x];
            }
            QVERIFY2(inked || typed.at(offset) == QLatin1Char(' '), qPrintable(what));
        }
        // The field shows the end of the name, and not its start.
        QVERIFY(text->characterRect(0).isEmpty());
        QVERIFY(!text->characterRect(int(typed.size()) - 1).isEmpty());
        QVERIFY(shown > 5 && shown < typed.size());
        for (int x = 0; x < drawn.width(); ++x)
            QVERIFY2(!ink[x] || covered[x], qPrintable(QStringLiteral("ink at %1").arg(x)));
    }

    // The longest value of all, far wider than the window.
    search(QStringLiteral("cataldo"));
    const QRect window(form->mapToGlobal(QPoint(0, 0)), form->size());
    ValueLabel* famous = valueLabel(*form, 4);
    QVERIFY(famous->width() > 3 * form->width());
    QAccessibleInterface* value = accessible(famous);
    QVERIFY(window.contains(value->rect()));
    QAccessibleTextInterface* text = value->textInterface();
    int shown = 0;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect box = text->characterRect(offset);
        QVERIFY(box.isEmpty() || window.contains(box));
        shown += box.isEmpty() ? 0 : 1;
    }
    QVERIFY(shown > 20 && shown < text->characterCount() / 2);
    QAccessibleInterface* group = value->parent();
    QCOMPARE(group->role(), QAccessible::Grouping);
    QVERIFY(window.contains(group->rect()));
    const QPoint middle = group->rect().center();
    QVERIFY(group->childAt(middle.x(), middle.y()));
    QCOMPARE(accessible(form.get())->childAt(middle.x(), middle.y()), group);
}

// The value labels lie outside the collapsed window, hidden; a notification tells what the search
// found. (The events themselves go only to a platform bridge, which the offscreen platform has
// not: the test with Orca hears them.)
void Form1AccessibleTest::theWindowTellsWhatASearchFound()
{
    const auto inWindow = [this] {
        const QRect window = accessible(form.get())->rect();
        QList<bool> rows;
        for (int row = 1; row <= 6; ++row) {
            QAccessibleInterface* value = accessible(valueLabel(*form, row));
            rows << window.intersects(value->rect());
            if (value->state().offscreen || value->state().invisible)
                rows.back() = false;
        }
        return rows;
    };
    const QList<bool> none(6, false);
    const QList<bool> all(6, true);

    show();
    auto* announcer = form->findChild<SearchAnnouncer*>();
    QVERIFY(announcer);

    QCOMPARE(inWindow(), none);
    search(QStringLiteral("gherardo"));
    QCOMPARE(inWindow(), all);
    QCOMPARE(accessible(announcer)->text(QAccessible::Name), QStringLiteral("Gherardo"));
    const QString details = accessible(announcer)->text(QAccessible::Description);
    QVERIFY2(details.startsWith(QStringLiteral("Sesso: Maschile. Provenienza: Nome medievale. "
                                               "Diffusione: Raro. Derivazione, testo tagliato: ")),
             qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Famoso per, testo tagliato: ")), qPrintable(details));
    QVERIFY2(details.endsWith(QStringLiteral("Onomastico: 13 Maggio.")), qPrintable(details));
    // A value that ends with a full stop is not given another.
    QVERIFY2(details.contains(QStringLiteral("Gherardo Colombo. Onomastico")), qPrintable(details));
    // The values cut off on the screen say so in their name and description; the others say
    // nothing.
    QCOMPARE(accessible(valueLabel(*form, 3))->text(QAccessible::Name),
             QStringLiteral("Derivazione, testo tagliato"));
    QVERIFY(!accessible(valueLabel(*form, 3))->text(QAccessible::Description).isEmpty());
    QCOMPARE(accessible(valueLabel(*form, 1))->text(QAccessible::Name),
             QStringLiteral("Provenienza"));
    QVERIFY(accessible(valueLabel(*form, 1))->text(QAccessible::Description).isEmpty());
    // So does the caption beside a value cut off, which a screen reader reads first of its line.
    const auto captionName = [this](const char* label) {
        return accessible(control<QLabel>(*form, QLatin1String(label)))->text(QAccessible::Name);
    };
    QCOMPARE(captionName("Label5"), QStringLiteral("Derivazione, testo tagliato:"));
    QCOMPARE(captionName("Label3"), QStringLiteral("Provenienza:"));

    // The focus arriving in a combo box collapses the window, which that combo box tells while it
    // keeps the focus; arriving in a window collapsed already tells nothing.
    const auto hiddenNote = [](QComboBox* combo) {
        return accessible(combo)
            ->text(QAccessible::Description)
            .startsWith(QStringLiteral("I valori del nome trovato non si vedono più. "));
    };
    QTest::mouseClick(Combo1->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(inWindow(), none);
    QVERIFY(hiddenNote(Combo1));
    QVERIFY(!hiddenNote(Combo2));
    QTest::mouseClick(Combo2->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!hiddenNote(Combo1));
    QVERIFY(!hiddenNote(Combo2));

    // A miss: the window stays collapsed and says nothing on the screen, but is heard.
    search(QStringLiteral("xyz"));
    QCOMPARE(inWindow(), none);
    QCOMPARE(accessible(announcer)->text(QAccessible::Name), QStringLiteral("Nome non trovato"));
    QVERIFY(!announcer->isVisible());
    QCOMPARE(captionName("Label5"), QStringLiteral("Derivazione:"));
}

// What is heard comes from the search itself, whether the window changes its size or not, and
// names as cut off the values that this search shows cut off.
void Form1AccessibleTest::everySearchIsToldWhatItFound()
{
    show();
    auto* announcer = form->findChild<SearchAnnouncer*>();
    QVERIFY(announcer);
    const char* const dalia = "Sesso: Femminile. Provenienza: Nome di moda. Diffusione: Raro. "
                              "Derivazione: Non c'è etimologia. Famoso per: Nome di un fiore. "
                              "Onomastico: 01 Novembre.";
    const struct
    {
        const char* typed;
        const char* heard;
        const char* detailsBegin; // empty for a miss, which has no details
        int cutOff;               // how many values the details say are cut off
    } searches[] = {
        {"dalia", "Dalia", dalia, 0},
        // A hit while the window is expanded already; the name as stored, and the two long
        // values cut off.
        {"GHERARDO", "Gherardo",
         "Sesso: Maschile. Provenienza: Nome medievale. Diffusione: Raro. Derivazione, testo "
         "tagliato: Forma toscana antica di Gerardo",
         2},
        // After those, values that fit are not said to be cut off.
        {"Dalia", "Dalia", dalia, 0},
        // A miss after a hit, and a miss after a miss.
        {"Gherardi", "Nome non trovato", "", 0},
        {"Dalai", "Nome non trovato", "", 0},
        // A name stored twice: the first record, the male one.
        {"ione", "Ione", "Sesso: Maschile. Provenienza: Nome mitologico. ", 2},
    };
    for (const auto& one : searches) {
        search(QString::fromUtf8(one.typed));
        QAccessibleInterface* notification = accessible(announcer);
        QCOMPARE(notification->text(QAccessible::Name), QString::fromUtf8(one.heard));
        const QString details = notification->text(QAccessible::Description);
        const QString begin = QString::fromUtf8(one.detailsBegin);
        QVERIFY2(begin.isEmpty() ? details.isEmpty() : details.startsWith(begin),
                 qPrintable(one.typed + QStringLiteral(": ") + details));
        QVERIFY2(details.count(QStringLiteral("testo tagliato")) == one.cutOff,
                 qPrintable(one.typed + QStringLiteral(": ") + details));
    }
}

// Choosing a sex rebuilds the name list. No name comes into the name field on the way, not even
// for a moment: each change of its text is told to a screen reader, which would hear the list's
// first name come and go. A field that the new list empties is told of. (Whether clearing the list
// empties the field is Qt's, which differs between releases; the search then reads what the field
// shows.)
void Form1AccessibleTest::aNewListLeavesTheNameFieldsTextAlone()
{
    show();
    for (const QString& typed : {QString(), QStringLiteral("gher")}) {
        Combo2->lineEdit()->setText(typed);
        for (int entry : {1, 2, 0}) {
            QSignalSpy changes(Combo2->lineEdit(), &QLineEdit::textChanged);
            const bool held = !Combo2->currentText().isEmpty();
            Combo1->setCurrentIndex(entry);
            emit Combo1->activated(entry);
            QStringList texts;
            for (const QList<QVariant>& change : changes)
                texts << change.first().toString();
            QVERIFY2(texts.isEmpty() || texts == QStringList{QString()},
                     qPrintable(texts.join(QLatin1Char('|'))));
            QVERIFY(Combo2->currentText() == typed || Combo2->currentText().isEmpty());
            QCOMPARE(NomeT->text(), Combo2->currentText());
            // A name field that the new list emptied is told of, with the filter's text.
            const QString told =
                accessible(form->findChild<SearchAnnouncer*>())->text(QAccessible::Name);
            const QString emptied =
                Combo1->currentText() + QStringLiteral(": la casella Nome ora è vuota");
            QCOMPARE(told == emptied, held && Combo2->currentText().isEmpty());
            form->findChild<SearchAnnouncer*>()->announce(QString(), QString());
            QCOMPARE(Combo2->currentIndex(), -1);
            QVERIFY(Combo2->count() > 400);
        }
    }
}

// The window's own interfaces go to the objects it describes, for as long as they live: another
// object made later at the same address, as the allocator is free to make it, gets Qt's own.
void Form1AccessibleTest::anObjectMadeWhereADescribedOneWasIsAnOrdinaryOne()
{
    const auto qtsOwn = [](QWidget* widget) {
        QAccessibleInterface* iface = accessible(widget);
        return iface && !dynamic_cast<ComboAccessible*>(iface) &&
               !dynamic_cast<WindowAccessible*>(iface);
    };
    auto place = std::make_unique<Place>();

    // A control the window describes.
    DescribedWindow* described = DescribedWindow::of(form.get());
    QVERIFY(described);
    auto* combo = place->make<QComboBox>();
    described->describe(combo, DescribedWindow::Kind::ComboBox);
    QVERIFY(dynamic_cast<ComboAccessible*>(accessible(combo)));
    QVERIFY(qtsOwn(place->make<QComboBox>()));

    // The window itself.
    form.reset();
    QVERIFY(dynamic_cast<WindowAccessible*>(accessible(place->make<Form1>())));
    QVERIFY(qtsOwn(place->make<QWidget>()));
}

// A screen reader hears each key before the window and may keep it for itself: keypad Enter is
// Orca's "where am I". With the name list open, a key it keeps picks nothing, and one it lets
// through picks the highlighted name, as without a screen reader.
void Form1AccessibleTest::enterInTheOpenListIsTheScreenReadersFirst()
{
    // As Qt's AT-SPI bridge does with a key the screen reader keeps: the key goes no further.
    class KeepsEnter : public QObject
    {
    public:
        bool eventFilter(QObject*, QEvent* event) override
        {
            const auto* key = static_cast<QKeyEvent*>(event);
            return event->type() == QEvent::KeyPress && event->spontaneous() &&
                   key->key() == Qt::Key_Enter;
        }
    } screenReader;

    show();
    QTest::mouseClick(Combo2->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(Combo2->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = Combo2->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    const QString highlighted = list->currentIndex().data().toString();
    QVERIFY(!highlighted.isEmpty());

    qApp->installEventFilter(&screenReader);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    qApp->removeEventFilter(&screenReader);
    QVERIFY(list->isVisible());
    QCOMPARE(Combo2->currentText(), QString());

    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(Combo2->currentText(), highlighted);
    QCOMPARE(NomeT->text(), highlighted);
}

QTEST_MAIN(Form1AccessibleTest)
#include "Form1AccessibleTest.moc"
