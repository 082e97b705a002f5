// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded random session on the real window: thousands of user actions of every kind (typing
// any characters, pastes up to a whole field, Backspace, Tab, clicks on every control and on the
// labels, list picks by mouse, by keys and by the wheel, mouse moves and rests over the values),
// with what the window promises checked after each action against a model of the session that
// the test keeps from the name table alone.
//
// Keys and clicks go through the window system's entry points of the offscreen platform, so Qt
// routes them as it would a user's: keys to the focus or to an open list, clicks to whatever lies
// under the point.
//
//   VIRABEL_SESSION_SEED=<n>     runs that seed alone instead of the fixed ones
//   VIRABEL_SESSION_ACTIONS=<n>  actions per seed (1500 unless set)
//   VIRABEL_SESSION_TRACE=1      prints each action before it runs
//
// A failure names its seed, the action's number and the action, and the actions before it.

#include "Elenco.h"
#include "Form1.h"
#include "NameRecord.h"
#include "ValueLabel.h"
#include "WindowSize.h"
#include "WindowSizes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int kDefaultActions = 1500;
// The seeds every run goes through; VIRABEL_SESSION_SEED replaces them.
constexpr quint32 kFixedSeeds[] = {1, 1789, 20250611};

// A list ignores a release that comes within the double-click interval of its opening. A short
// interval keeps picks by mouse quick; the session then waits it out as a user would.
constexpr int kDoubleClickInterval = 40;
constexpr int kWaitMs = 5000;     // for what has to happen
constexpr int kShortWaitMs = 300; // for what may not

const QColor kRedText(255, 0, 0);
const QColor kBlackText(0, 0, 0);

// Upper-casing as the search promises it: a to z only.
QString asciiUpper(QString text)
{
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    }
    return text;
}

// A text as it can be read in a log: printable ASCII as it is, everything else as \uXXXX, long
// texts cut short.
QString readable(const QString& text, qsizetype limit = 48)
{
    QString out;
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x7f && c != u'\\' && c != u'"')
            out += QChar(c);
        else
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    if (text.size() > limit)
        out += QStringLiteral("... (%1 in all)").arg(text.size());
    return u'"' + out + u'"';
}

QString environment(const char* name)
{
    return qEnvironmentVariable(name).trimmed();
}

// Any Qt warning fails the session, except the offscreen platform's notes on what it cannot do
// with windows (size hints, raising a list, grabbing the keyboard for it), and Qt's note that no
// installed font can shape a script that was typed (Devanagari, on a system without a font for
// it): that one names the system's fonts, not the program.
const QRegularExpression kOffscreenNote(QStringLiteral(
    "^This plugin does not support (propagateSizeHints\\(\\)|raise\\(\\)|grabbing the "
    "keyboard)$"));
const QRegularExpression
    kFontNote(QStringLiteral("^  OpenType support missing for \"[^\"]*\", script [0-9]+$"));
QtMessageHandler previousHandler = nullptr;
QStringList* collectedWarnings = nullptr;
int fontNotes = 0;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        if (kOffscreenNote.match(message).hasMatch())
            return;
        if (kFontNote.match(message).hasMatch()) {
            ++fontNotes;
            return;
        }
        if (collectedWarnings)
            collectedWarnings->append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// The engine's raw output is the same with every standard library, so a seed replays anywhere.
class Random
{
public:
    explicit Random(quint32 seed) : m_engine(seed) {}

    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint32(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& of(const QList<T>& list) { return list.at(below(list.size())); }

private:
    std::mt19937 m_engine;
};

// One character a user can type or paste, as one or two UTF-16 units. Lone surrogates and '>'
// come up often; pastes also bring control characters and line breaks.
QString randomCharacter(Random& random, bool pasted)
{
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString ascii = QStringLiteral(" >>>'.-,;:!?\"()0123456789/\\@#%&*+=_<~[]{}|^`$");
    static const QString italian = QStringLiteral("àèéìíòóùÀÈÉÌÒÙç’«»°§");
    // Look-alikes that Unicode's upper-casing or case folding turns into ASCII letters, and other
    // characters that tend to trip text handling: combining marks, joiners, direction marks, a
    // byte-order mark, a full-width letter.
    static const QString tricky = QString::fromUtf16(
        u"\u017f\u212a\u0131\u0130\u00df\ufb01\u0301\u200d\u200c\u200f\u202e\ufeff\ufffd\u00a0"
        u"\u3000\uff21\u0345");
    static const QString scripts = QString::fromUtf16(u"αΩдЖ名字שאشمسनกあ한");
    static const QString supplementary =
        QString::fromUtf16(u"\U0001F600\U0001D538\U00020BB7\U0001F1EE\U0001F1F9");
    static const QString controls = QString::fromUtf16(u"\t\n\r\u0001\u007f\u2028\u0000\u001b");

    const int kind = random.below(100);
    if (kind < 32)
        return letters.at(random.below(letters.size()));
    if (kind < 48)
        return ascii.at(random.below(ascii.size()));
    if (kind < 58)
        return italian.at(random.below(italian.size()));
    if (kind < 66)
        return tricky.at(random.below(tricky.size()));
    if (kind < 74)
        return scripts.at(random.below(scripts.size()));
    if (kind < 82) {
        const qsizetype pair = 2 * random.below(int(supplementary.size() / 2));
        return supplementary.mid(pair, 2);
    }
    if (kind < 88)
        return QChar(char16_t(0xd800 + random.below(0x400))); // a lone high surrogate
    if (kind < 94)
        return QChar(char16_t(0xdc00 + random.below(0x400))); // a lone low surrogate
    if (pasted)
        return controls.at(random.below(controls.size()));
    return letters.at(random.below(letters.size()));
}

QString randomText(Random& random, qsizetype length, bool pasted)
{
    QString text;
    text.reserve(length + 1);
    while (text.size() < length)
        text += randomCharacter(random, pasted);
    text.truncate(length);
    return text;
}

// The key a keyboard would report with the character: its upper case where it has one.
Qt::Key keyFor(const QString& character)
{
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : character[0].unicode();
    if (QChar::isSurrogate(code))
        return Qt::Key_unknown;
    return Qt::Key(QChar::toUpper(code));
}

// A stored name as a user might type it: any case, now and then a little off (a character more
// or less, a Unicode look-alike of a letter, a '>' or a blank).
QString typedName(Random& random, const QString& name)
{
    QString text;
    for (QChar c : name)
        text += random.chance(50) ? QChar(c.toUpper()) : QChar(c.toLower());
    if (!random.chance(40))
        return text;
    switch (random.below(7)) {
    case 0:
        return text + randomCharacter(random, false);
    case 1:
        return text.chopped(1);
    case 2:
    case 3: {
        static const QHash<QChar, QChar> lookAlikes = {{u's', u'\u017f'}, {u'S', u'\u017f'},
                                                       {u'k', u'\u212a'}, {u'K', u'\u212a'},
                                                       {u'i', u'\u0131'}, {u'I', u'\u0130'}};
        for (QChar& c : text) {
            if (lookAlikes.contains(c)) {
                c = lookAlikes.value(c);
                break;
            }
        }
        return text;
    }
    case 4:
        return text + u'>';
    case 5:
        return u' ' + text;
    default:
        return text + u' ';
    }
}

QList<QString> characters(const QString& text)
{
    QList<QString> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(text.mid(i, 1));
        }
    }
    return out;
}

QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::PortableText);
}

} // namespace

class RandomSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void randomSession_data();
    void randomSession();

private:
    enum class Kind
    {
        StartUp, // no action: the window as it first shows
        Type,
        TypeName,
        Paste,
        Backspace,
        EditKey,
        Tab,
        ClickNameField,
        ClickFilterField,
        ClickTrova,
        ClickAnywhere,
        PickByMouse,
        PickByKeys,
        OpenAndClose,
        Wheel,
        MouseOver,
        Rest,
        ContextMenu,
    };

    // One user action, drawn before it runs so that it can be printed first.
    struct Plan
    {
        Kind kind = Kind::Type;
        QString text;
        bool clickNameFieldFirst = false;
        bool selectAllFirst = false;
        int count = 1;
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
        QComboBox* combo = nullptr;
        int row = -1;
        int opener = 0; // 0 the drop-down button, 1 F4, 2 Alt+Down, 3 arrow keys, list closed
        QList<Qt::Key> moves;
        bool cancel = false;
        bool doubleClick = false;
        QList<QPoint> points;
    };

    // The state before an action that the checks after it compare with.
    struct Before
    {
        QWidget* focus = nullptr;
        QString nomeT;
        QString combo2;
        QString combo1;
    };

    // What the session expects of the window, from the table and the actions alone.
    struct Expected
    {
        bool expanded = false;
        QStringList captions = QStringList(7);
        QStringList lastHit; // the fields of the last record found, for the colours
        qsizetype listSize = 0;
        bool fieldsEqual = true; // NomeT is to hold Combo2's text
    };

    // What the window reported during one action.
    struct Observed
    {
        QStringList searchedTexts; // NomeT's text at each "Trova"
        QStringList filterPicks;   // items picked from Combo1's list
        QStringList namePicks;     // items picked from Combo2's list
        bool nameFieldEdited = false;
        QList<int> hovered; // value labels the mouse moved over
        int restLabel = -1; // the value label a tooltip was asked for
        bool restAccepted = false;
        QString notes;        // what else happened, for the log
        QStringList failures; // what the user did that the window did not take
    };

    struct Coverage
    {
        int hits = 0;
        int misses = 0;
        int namePicks = 0;
        int filterPicks = 0;
        int redHovers = 0;
        int redRests = 0;
        int blackRests = 0;
        int hiddenTyping = 0;
        int longPastes = 0;
    };

    Plan plan(Random& random);
    QString describe(const Plan& plan) const;
    void run(const Plan& plan, Random& random);
    void act(const Plan& plan, Random& random);
    QString check(const Plan& plan, const Before& before);

    // Input as the window system delivers it.
    QWindow* window() const { return m_form->windowHandle(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, bool twice = false);
    void clickInto(QComboBox* combo, Random& random);
    bool pointOn(QWidget* target, Random& random, QPoint* at) const;
    QPoint anywhere(Random& random) const;
    QPoint arrowOf(QComboBox* combo) const;
    bool openList(QComboBox* combo, int opener, Random& random);
    bool waitForList(QComboBox* combo, bool shown);
    void clickItem(QComboBox* combo, int row);
    void closePopups(const QString& why);

    QWidget* focusOwner(QWidget* widget) const;
    QString nameOf(const QWidget* widget) const;
    bool keysGoToFocus(const Plan& plan) const;
    bool collapsed() const;
    bool expanded() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The table, read for the model: the fields of the first record of every name, by its
    // upper-cased name, and how many names each filter lists.
    QHash<QString, QStringList> m_firstRecord;
    QStringList m_names;
    QStringList m_sharedNames; // names that more than one record carries
    QHash<QString, qsizetype> m_listSizes;

    std::unique_ptr<Form1> m_form;
    Expected m_expected;
    Observed m_observed;
    Coverage m_coverage;
    QStringList m_warnings;
};

void RandomSessionTest::initTestCase()
{
    Elenco elenco;
    elenco.fill();
    qsizetype male = 0;
    for (int i = 0; i <= Elenco::kLastIndex; ++i) {
        const QList<QStringView> fields = NameRecord(elenco.at(i)).fields();
        QCOMPARE(fields.size(), NameRecord::kFieldCount);
        QStringList texts;
        for (QStringView field : fields)
            texts.append(field.toString());
        m_names.append(texts.first());
        const QString key = asciiUpper(texts.first());
        if (!m_firstRecord.contains(key))
            m_firstRecord.insert(key, texts);
        else
            m_sharedNames.append(texts.first());
        if (texts.at(NameRecord::Sesso) == u"Maschile")
            ++male;
    }
    const qsizetype all = Elenco::kLastIndex + 1;
    m_listSizes = {{QStringLiteral("M/F"), all},
                   {QStringLiteral("M"), male},
                   {QStringLiteral("F"), all - male}};
    QCOMPARE(male, 476);
    QVERIFY(!m_sharedNames.isEmpty());

    QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDoubleClickInterval);
    collectedWarnings = &m_warnings;
    previousHandler = qInstallMessageHandler(collectWarnings);
}

void RandomSessionTest::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
    collectedWarnings = nullptr;
}

void RandomSessionTest::init()
{
    m_warnings.clear();
    m_form = std::make_unique<Form1>();
    m_form->show();
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    connect(m_form->Command1, &QPushButton::clicked, this,
            [this] { m_observed.searchedTexts.append(m_form->NomeT->text()); });
    connect(m_form->Combo1, &QComboBox::activated, this,
            [this](int row) { m_observed.filterPicks.append(m_form->Combo1->itemText(row)); });
    connect(m_form->Combo2, &QComboBox::activated, this,
            [this](int row) { m_observed.namePicks.append(m_form->Combo2->itemText(row)); });
    connect(m_form->Combo2, &QComboBox::editTextChanged, this,
            [this] { m_observed.nameFieldEdited = true; });
    for (ValueLabel* label : m_form->tabe)
        label->installEventFilter(this);

    fontNotes = 0;
    m_observed = {};
    m_expected = {};
    m_expected.listSize = m_listSizes.value(QStringLiteral("M/F"));
    m_coverage = {};
}

void RandomSessionTest::cleanup()
{
    closePopups(QString());
    QToolTip::hideText();
    m_form.reset();
    QApplication::clipboard()->clear();
}

bool RandomSessionTest::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        for (int k = 0; k < int(m_form->tabe.size()); ++k) {
            if (watched == m_form->tabe[k] && !m_observed.hovered.contains(k))
                m_observed.hovered.append(k);
        }
    }
    return QObject::eventFilter(watched, event);
}

void RandomSessionTest::randomSession_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("actions");

    bool ok = true;
    int actions = kDefaultActions;
    if (!environment("VIRABEL_SESSION_ACTIONS").isEmpty()) {
        actions = environment("VIRABEL_SESSION_ACTIONS").toInt(&ok);
        QVERIFY2(ok && actions > 0, "VIRABEL_SESSION_ACTIONS is no positive number");
    }
    const QString seed = environment("VIRABEL_SESSION_SEED");
    if (!seed.isEmpty()) {
        const quint32 value = seed.toUInt(&ok);
        QVERIFY2(ok, "VIRABEL_SESSION_SEED is no number");
        QTest::addRow("seed %u", value) << value << actions;
        return;
    }
    for (quint32 value : kFixedSeeds)
        QTest::addRow("seed %u", value) << value << actions;
}

void RandomSessionTest::randomSession()
{
    QFETCH(quint32, seed);
    QFETCH(int, actions);
    const bool trace = !environment("VIRABEL_SESSION_TRACE").isEmpty();
    qInfo("seed %u, %d actions; VIRABEL_SESSION_SEED=%u replays it", seed, actions, seed);

    Random random(seed);
    QStringList recent;
    const auto fail = [&](int number, const QString& action, const QString& problem) {
        QString message = QStringLiteral("seed %1, action %2 of %3: %4\n   %5")
                              .arg(seed)
                              .arg(number)
                              .arg(actions)
                              .arg(action, problem);
        if (!recent.isEmpty())
            message += QStringLiteral("\n   after: ") + recent.join(QStringLiteral("\n          "));
        return message;
    };

    {
        Plan startUp;
        startUp.kind = Kind::StartUp;
        Before initial;
        initial.focus = m_form->NomeT;
        initial.combo1 = QStringLiteral("M/F");
        const QString problem = check(startUp, initial);
        if (!problem.isEmpty())
            QFAIL(qPrintable(fail(0, QStringLiteral("start-up"), problem)));
    }

    for (int number = 1; number <= actions; ++number) {
        const Plan next = plan(random);
        const QString action = describe(next);
        if (trace)
            std::fprintf(stderr, "%d: %s\n", number, qPrintable(action));

        const Before before{QApplication::focusWidget(), m_form->NomeT->text(),
                            m_form->Combo2->currentText(), m_form->Combo1->currentText()};
        m_observed = {};
        m_warnings.clear();
        run(next, random);
        const QString problem = check(next, before);
        const QString done = m_observed.notes.isEmpty() ? action : action + m_observed.notes;
        if (trace && !m_observed.notes.isEmpty())
            std::fprintf(stderr, "%d:%s\n", number, qPrintable(m_observed.notes));
        if (!problem.isEmpty())
            QFAIL(qPrintable(fail(number, done, problem)));
        recent.append(QStringLiteral("%1: %2").arg(number).arg(done));
        if (recent.size() > 4)
            recent.removeFirst();
    }

    // The session is only worth its time if it got everywhere.
    if (actions >= 1000) {
        QVERIFY2(m_coverage.hits > 0 && m_coverage.misses > 0, "no hit or no miss");
        QVERIFY2(m_coverage.namePicks > 0 && m_coverage.filterPicks > 0, "no list picks");
        QVERIFY2(m_coverage.redHovers > 0, "the mouse never passed over a red value");
        QVERIFY2(m_coverage.redRests > 0 && m_coverage.blackRests > 0, "no tooltip asked for");
        QVERIFY2(m_coverage.hiddenTyping > 0, "nothing typed into the hidden field");
        QVERIFY2(m_coverage.longPastes > 0, "no long paste");
    }
    qInfo("%d hits, %d misses, %d name picks, %d filter picks, %d red values hovered, "
          "%d notes of Qt on fonts missing for a script",
          m_coverage.hits, m_coverage.misses, m_coverage.namePicks, m_coverage.filterPicks,
          m_coverage.redHovers, fontNotes);
}

RandomSessionTest::Plan RandomSessionTest::plan(Random& random)
{
    struct Weight
    {
        Kind kind;
        int weight;
    };
    // A user reads the values of a hit with the mouse, and soon clears a long paste again; and
    // one who typed into the hidden field searches for it.
    const bool reading = expanded();
    const bool hidden = QApplication::focusWidget() == m_form->NomeT;
    const bool onTrova = QApplication::focusWidget() == m_form->Command1;
    const bool longText =
        qMax(m_form->NomeT->text().size(), m_form->Combo2->currentText().size()) > 2000;
    const Weight weights[] = {
        {Kind::Type, 14},
        {Kind::TypeName, longText ? 60 : 12},
        {Kind::Paste, 5},
        {Kind::Backspace, 7},
        {Kind::EditKey, 8},
        {Kind::Tab, reading && onTrova ? 16 : 6},
        {Kind::ClickNameField, 4},
        {Kind::ClickFilterField, 2},
        {Kind::ClickTrova, hidden ? 24 : 12},
        {Kind::ClickAnywhere, 5},
        {Kind::PickByMouse, 4},
        {Kind::PickByKeys, 4},
        {Kind::OpenAndClose, 2},
        {Kind::Wheel, 2},
        {Kind::MouseOver, reading ? 30 : 4},
        {Kind::Rest, reading ? 12 : 1},
        {Kind::ContextMenu, 2},
    };
    int total = 0;
    for (const Weight& w : weights)
        total += w.weight;
    int draw = random.below(total);
    Plan p;
    for (const Weight& w : weights) {
        if (draw < w.weight) {
            p.kind = w.kind;
            break;
        }
        draw -= w.weight;
    }

    Form1& form = *m_form;
    const auto someCombo = [&] { return random.chance(60) ? form.Combo2 : form.Combo1; };
    switch (p.kind) {
    case Kind::StartUp:
        break;
    case Kind::Type:
        p.text = randomText(random, random.between(1, 12), false);
        break;
    case Kind::TypeName:
        p.text =
            typedName(random, random.chance(10) ? random.of(m_sharedNames) : random.of(m_names));
        p.clickNameFieldFirst = longText || random.chance(60);
        p.selectAllFirst = p.clickNameFieldFirst || random.chance(30);
        break;
    case Kind::Paste: {
        const int size = random.below(100);
        if (size < 10)
            p.text = typedName(random, random.of(m_names));
        else if (size < 70)
            p.text = randomText(random, random.between(1, 40), true);
        else if (size < 94)
            p.text = randomText(random, random.between(41, 999), true);
        else if (size < 97)
            p.text = randomText(random, random.between(1000, 32766), true);
        else
            p.text = randomText(random, 32767, true);
        p.clickNameFieldFirst = random.chance(50);
        p.selectAllFirst = random.chance(30);
        break;
    }
    case Kind::Backspace:
        p.count = random.chance(85) ? random.between(1, 6) : random.between(20, 60);
        break;
    case Kind::EditKey: {
        static const QList<QKeyCombination> keys = {
            Qt::Key_Delete,
            Qt::Key_Left,
            Qt::Key_Right,
            Qt::Key_Home,
            Qt::Key_End,
            Qt::Key_Up,
            Qt::Key_Down,
            Qt::Key_PageUp,
            Qt::Key_PageDown,
            Qt::Key_Return,
            Qt::Key_Enter,
            Qt::Key_Escape,
            Qt::Key_Insert,
            QKeyCombination(Qt::ShiftModifier, Qt::Key_Home),
            QKeyCombination(Qt::ShiftModifier, Qt::Key_End),
            QKeyCombination(Qt::ShiftModifier, Qt::Key_Left),
            QKeyCombination(Qt::ControlModifier, Qt::Key_A),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
            QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
            QKeyCombination(Qt::ControlModifier, Qt::Key_X),
            QKeyCombination(Qt::ControlModifier, Qt::Key_C),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Left),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Backspace),
            QKeyCombination(Qt::ControlModifier, Qt::Key_Delete),
        };
        const QKeyCombination chosen = random.of(keys);
        p.key = chosen.key();
        p.modifiers = chosen.keyboardModifiers();
        break;
    }
    case Kind::Tab:
        // From Trova after a hit, back into the hidden field now and then, to search from there.
        p.key = random.chance(reading && onTrova ? 30 : 70) ? Qt::Key_Tab : Qt::Key_Backtab;
        p.modifiers = p.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        break;
    case Kind::ClickNameField:
    case Kind::ClickFilterField:
    case Kind::ClickTrova: {
        QWidget* target = form.Command1;
        if (p.kind == Kind::ClickNameField)
            target = form.Combo2->lineEdit();
        else if (p.kind == Kind::ClickFilterField)
            target = form.Combo1->lineEdit();
        QPoint at;
        if (!pointOn(target, random, &at))
            at = target->mapTo(&form, target->rect().center());
        p.points = {at};
        p.doubleClick = random.chance(10);
        break;
    }
    case Kind::ClickAnywhere: {
        // The hidden name field's place, a caption, a value, the line, or any point at all.
        QList<QWidget*> targets = {form.NomeT,  form.Label1, form.Label2, form.Label3, form.Label4,
                                   form.Label5, form.Label6, form.Label7, form.Line1};
        for (ValueLabel* label : form.tabe)
            targets.append(label);
        QWidget* target = random.of(targets);
        QRect place(target->mapTo(&form, QPoint(0, 0)), target->size());
        place &= form.rect();
        p.points = {place.isEmpty() || random.chance(25)
                        ? anywhere(random)
                        : QPoint(random.between(place.left(), place.right()),
                                 random.between(place.top(), place.bottom()))};
        p.doubleClick = random.chance(10);
        break;
    }
    case Kind::PickByMouse:
        // Now and then the item the field shows already; more often after typing blind into
        // the hidden field, which only a pick puts right again.
        p.combo = someCombo();
        p.row = random.chance(m_expected.fieldsEqual ? 20 : 60)
                    ? p.combo->findText(p.combo->currentText(), Qt::MatchExactly)
                    : -1;
        if (p.row < 0)
            p.row = random.below(int(p.combo->count()));
        break;
    case Kind::PickByKeys: {
        static const QList<Qt::Key> moves = {Qt::Key_Down,     Qt::Key_Down,   Qt::Key_Up,
                                             Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home,
                                             Qt::Key_End};
        p.combo = someCombo();
        p.opener = random.below(4);
        for (int i = random.between(p.opener == 3 ? 1 : 0, 6); i > 0; --i)
            p.moves.append(p.opener == 3 ? (random.chance(50) ? Qt::Key_Down : Qt::Key_Up)
                                         : random.of(moves));
        p.cancel = p.opener != 3 && random.chance(15);
        break;
    }
    case Kind::OpenAndClose:
        p.combo = someCombo();
        p.cancel = random.chance(50); // Escape, or the drop-down button again
        break;
    case Kind::Wheel: {
        p.combo = someCombo();
        QPoint at;
        if (random.chance(80) && pointOn(p.combo, random, &at))
            p.points = {at};
        else
            p.points = {anywhere(random)};
        p.count = random.chance(50) ? -random.between(1, 3) : random.between(1, 3);
        break;
    }
    case Kind::MouseOver:
    case Kind::Rest: {
        const int moves = p.kind == Kind::Rest ? 1 : random.between(1, 4);
        for (int i = 0; i < moves; ++i) {
            QPoint at;
            const int label = random.between(1, 6);
            if (!random.chance(75) || !pointOn(form.tabe[label], random, &at))
                at = anywhere(random);
            p.points.append(at);
        }
        break;
    }
    case Kind::ContextMenu: {
        p.combo = random.chance(70) ? form.Combo2 : form.Combo1;
        QWidget* field = p.combo->lineEdit();
        QPoint at;
        if (!pointOn(field, random, &at))
            at = field->mapTo(&form, QPoint(5, 5));
        p.points = {at};
        p.count = random.between(1, 8);
        p.cancel = random.chance(25);
        break;
    }
    }
    return p;
}

QString RandomSessionTest::describe(const Plan& p) const
{
    const auto comboName = [&](const QComboBox* combo) {
        return combo == m_form->Combo2 ? QStringLiteral("Combo2") : QStringLiteral("Combo1");
    };
    const auto at = [&](qsizetype i = 0) {
        const QPoint point = p.points.value(i);
        return QStringLiteral("(%1, %2) on %3")
            .arg(point.x())
            .arg(point.y())
            .arg(nameOf(m_form->childAt(point)));
    };
    const QString first = p.clickNameFieldFirst ? QStringLiteral("click into Combo2, ") : QString();
    const QString all = p.selectAllFirst ? QStringLiteral("Ctrl+A, ") : QString();
    switch (p.kind) {
    case Kind::StartUp:
        return QStringLiteral("start-up");
    case Kind::Type:
        return QStringLiteral("type %1").arg(readable(p.text));
    case Kind::TypeName:
        return first + all + QStringLiteral("type the name %1").arg(readable(p.text));
    case Kind::Paste:
        return first + all + QStringLiteral("paste %1").arg(readable(p.text));
    case Kind::Backspace:
        return QStringLiteral("Backspace x%1").arg(p.count);
    case Kind::EditKey:
    case Kind::Tab:
        return QStringLiteral("key %1").arg(keyName(p.key, p.modifiers));
    case Kind::ClickNameField:
    case Kind::ClickFilterField:
    case Kind::ClickTrova:
    case Kind::ClickAnywhere:
        return QStringLiteral("%1 at %2").arg(p.doubleClick ? "double-click" : "click", at());
    case Kind::PickByMouse:
        return QStringLiteral("pick %1 (row %2) from %3's list by mouse")
            .arg(readable(p.combo->itemText(p.row)))
            .arg(p.row)
            .arg(comboName(p.combo));
    case Kind::PickByKeys: {
        static const char* const openers[] = {"its drop-down button", "F4", "Alt+Down",
                                              "arrow keys with the list closed"};
        QStringList keys;
        for (Qt::Key k : p.moves)
            keys.append(keyName(k, {}));
        return QStringLiteral("%1's list by %2, keys [%3], %4")
            .arg(comboName(p.combo), openers[p.opener], keys.join(u' '),
                 p.opener == 3 ? "" : (p.cancel ? "Escape" : "Return"));
    }
    case Kind::OpenAndClose:
        return QStringLiteral("open %1's list and close it with %2")
            .arg(comboName(p.combo), p.cancel ? "Escape" : "the drop-down button");
    case Kind::Wheel:
        return QStringLiteral("wheel %1 steps at %2").arg(p.count).arg(at());
    case Kind::MouseOver: {
        QStringList points;
        for (qsizetype i = 0; i < p.points.size(); ++i)
            points.append(at(i));
        return QStringLiteral("mouse over ") + points.join(QStringLiteral(", "));
    }
    case Kind::Rest:
        return QStringLiteral("rest the mouse at %1").arg(at());
    case Kind::ContextMenu:
        return QStringLiteral("right-click at %1, Down x%2, %3")
            .arg(at())
            .arg(p.count)
            .arg(p.cancel ? "Escape" : "Return");
    }
    return {};
}

void RandomSessionTest::run(const Plan& p, Random& random)
{
    act(p, random);
    // A list closed by a second press of a double click leaves the offscreen platform with the
    // hidden list as its active window; an X11 desktop never moves the activation to a list, so
    // the session gives it back to the window as the desktop would.
    Form1* form = m_form.get();
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != form) {
        m_observed.notes += QStringLiteral(" (activation given back to the window)");
        form->activateWindow();
        if (!QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }, kWaitMs))
            m_observed.notes += QStringLiteral(" (in vain)");
    }
}

void RandomSessionTest::act(const Plan& p, Random& random)
{
    Form1& form = *m_form;
    switch (p.kind) {
    case Kind::StartUp:
        break;
    case Kind::Type:
        type(p.text);
        break;
    case Kind::TypeName:
    case Kind::Paste:
        if (p.clickNameFieldFirst)
            clickInto(form.Combo2, random);
        if (p.selectAllFirst)
            key(Qt::Key_A, Qt::ControlModifier);
        if (p.kind == Kind::TypeName) {
            type(p.text);
        } else {
            QApplication::clipboard()->setText(p.text);
            key(Qt::Key_V, Qt::ControlModifier);
        }
        break;
    case Kind::Backspace:
        for (int i = 0; i < p.count; ++i)
            key(Qt::Key_Backspace);
        break;
    case Kind::EditKey:
    case Kind::Tab:
        key(p.key, p.modifiers);
        break;
    case Kind::ClickNameField:
    case Kind::ClickFilterField:
    case Kind::ClickTrova:
    case Kind::ClickAnywhere:
        click(p.points.first(), Qt::LeftButton, p.doubleClick);
        closePopups(QStringLiteral("the click opened a list"));
        break;
    case Kind::PickByMouse:
        if (!openList(p.combo, 0, random))
            return;
        clickItem(p.combo, p.row);
        if (!waitForList(p.combo, false))
            m_observed.notes += QStringLiteral(" (the list stayed open)");
        break;
    case Kind::PickByKeys:
        if (p.opener == 3) {
            if (focusOwner(QApplication::focusWidget()) != p.combo)
                clickInto(p.combo, random);
            for (Qt::Key k : p.moves)
                key(k);
            break;
        }
        if (!openList(p.combo, p.opener, random))
            return;
        for (Qt::Key k : p.moves)
            key(k);
        key(p.cancel ? Qt::Key_Escape : Qt::Key_Return);
        // Return picks nothing while no item is current; the user gives up with Escape.
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kShortWaitMs))
            closePopups(QStringLiteral("no item was current"));
        break;
    case Kind::OpenAndClose:
        if (!openList(p.combo, 0, random))
            return;
        if (p.cancel)
            key(Qt::Key_Escape);
        else
            click(arrowOf(p.combo));
        if (!waitForList(p.combo, false))
            m_observed.notes += QStringLiteral(" (the list stayed open)");
        closePopups(QStringLiteral("the list opened again"));
        break;
    case Kind::Wheel: {
        const QPoint at = p.points.first();
        QWidget* under = form.childAt(at);
        QWidget* receiver = under ? under : &form;
        const QPoint local = receiver->mapFrom(&form, at);
        QWheelEvent wheel(local, receiver->mapToGlobal(local), QPoint(), QPoint(0, 120 * p.count),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(receiver, &wheel);
        QCoreApplication::processEvents();
        break;
    }
    case Kind::MouseOver:
        for (const QPoint& at : p.points) {
            QTest::mouseMove(window(), at);
            QTest::mouseMove(window(), at + QPoint(at.x() > 0 ? -1 : 1, 0));
        }
        break;
    case Kind::Rest: {
        // What Qt does once the mouse has rested: a tooltip request to the widget under it.
        const QPoint at = p.points.first();
        QTest::mouseMove(window(), at);
        QWidget* under = form.childAt(at);
        QWidget* receiver = under ? under : &form;
        const QPoint local = receiver->mapFrom(&form, at);
        QHelpEvent help(QEvent::ToolTip, local, receiver->mapToGlobal(local));
        QApplication::sendEvent(receiver, &help);
        for (int k = 0; k < int(form.tabe.size()); ++k) {
            if (receiver == form.tabe[k]) {
                m_observed.restLabel = k;
                m_observed.restAccepted = help.isAccepted();
            }
        }
        break;
    }
    case Kind::ContextMenu: {
        click(p.points.first(), Qt::RightButton);
        if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                             kWaitMs)) {
            m_observed.failures.append(QStringLiteral("no context menu opened"));
            break;
        }
        for (int i = 0; i < p.count; ++i)
            key(Qt::Key_Down);
        key(p.cancel ? Qt::Key_Escape : Qt::Key_Return);
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kShortWaitMs)) {
            // With nothing to cut, copy, paste or undo, Return chooses nothing; the user gives
            // up with Escape.
            closePopups(QStringLiteral("nothing was chosen"));
        }
        break;
    }
    }
}

QString RandomSessionTest::check(const Plan& p, const Before& before)
{
    Form1& form = *m_form;
    Expected& e = m_expected;
    const Observed& o = m_observed;
    QStringList problems;
    const auto problem = [&](const QString& text) { problems.append(text); };

    // The model follows the action.
    for (const QString& searched : o.searchedTexts) {
        const auto found = m_firstRecord.constFind(asciiUpper(searched));
        e.expanded = found != m_firstRecord.constEnd();
        e.captions = e.expanded ? found.value() : QStringList(7);
        if (e.expanded)
            e.lastHit = found.value();
        ++(e.expanded ? m_coverage.hits : m_coverage.misses);
    }
    QWidget* const owner = focusOwner(QApplication::focusWidget());
    const bool comboTookFocus =
        (owner == form.Combo1 || owner == form.Combo2) && owner != focusOwner(before.focus);
    if (comboTookFocus)
        e.expanded = false;
    if (!o.filterPicks.isEmpty())
        e.listSize = m_listSizes.value(o.filterPicks.last(), 0);
    m_coverage.filterPicks += int(o.filterPicks.size());
    m_coverage.namePicks += int(o.namePicks.size());

    const bool keysToNomeT = before.focus == form.NomeT && keysGoToFocus(p);
    const bool nomeTChanged = form.NomeT->text() != before.nomeT;
    // Combo2 changed as the user sees it, or told so (its list rebuilt in between changes its
    // edit field behind blocked signals and puts the text back), or a pick from its list came.
    const bool combo2Changed =
        o.nameFieldEdited || !o.namePicks.isEmpty() || form.Combo2->currentText() != before.combo2;
    if (keysToNomeT && nomeTChanged)
        ++m_coverage.hiddenTyping;
    if (p.kind == Kind::Paste && p.text.size() > 1000)
        ++m_coverage.longPastes;
    if (combo2Changed)
        e.fieldsEqual = true;
    else if (nomeTChanged && keysToNomeT)
        e.fieldsEqual = false;
    else if (nomeTChanged)
        problem(QStringLiteral("NomeT changed from %1 to %2, though nothing was typed into it "
                               "and Combo2 did not change")
                    .arg(readable(before.nomeT), readable(form.NomeT->text())));
    if (keysToNomeT && form.Combo2->currentText() != before.combo2)
        problem(QStringLiteral("typing into NomeT changed Combo2"));

    // The combo boxes keep what the user typed: their texts change by typing into them, by a
    // pick from their lists, and Combo2's by the rebuilding of its list, which empties a picked
    // name; a pick comes only from the mouse, the keys or the wheel on a list.
    static const QList<Qt::Key> pickKeys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                            Qt::Key_PageDown};
    const bool picking = p.kind == Kind::PickByMouse || p.kind == Kind::PickByKeys ||
                         p.kind == Kind::Wheel ||
                         (p.kind == Kind::EditKey && pickKeys.contains(p.key));
    if (!picking && !(o.namePicks.isEmpty() && o.filterPicks.isEmpty()))
        problem(QStringLiteral("a pick of %1 arrived, though the user picked nothing")
                    .arg(readable((o.namePicks + o.filterPicks).join(u','))));
    const auto typedInto = [&](QComboBox* combo) {
        return (focusOwner(before.focus) == combo && keysGoToFocus(p)) ||
               (p.kind == Kind::ContextMenu && p.combo == combo) ||
               (combo == form.Combo2 && p.clickNameFieldFirst);
    };
    const QString combo2Text = form.Combo2->currentText();
    if (combo2Text != before.combo2 && !typedInto(form.Combo2) && o.namePicks.isEmpty() &&
        !(!o.filterPicks.isEmpty() && combo2Text.isEmpty()))
        problem(QStringLiteral("Combo2 changed from %1 to %2 by itself")
                    .arg(readable(before.combo2), readable(combo2Text)));
    if (form.Combo1->currentText() != before.combo1 && !typedInto(form.Combo1) &&
        o.filterPicks.isEmpty())
        problem(QStringLiteral("Combo1 changed from %1 to %2 by itself")
                    .arg(readable(before.combo1), readable(form.Combo1->currentText())));

    // Nothing happened that the action did not mean.
    problems.append(o.failures);
    for (const QString& warning : std::as_const(m_warnings))
        problem(QStringLiteral("Qt warned: %1").arg(warning));
    if (QWidget* popup = QApplication::activePopupWidget())
        problem(QStringLiteral("a %1 stayed open").arg(popup->metaObject()->className()));
    if (p.kind == Kind::ClickTrova && o.searchedTexts.size() != (p.doubleClick ? 2 : 1))
        problem(QStringLiteral("Trova reported %1 clicks").arg(o.searchedTexts.size()));
    if (p.kind == Kind::PickByMouse &&
        (o.namePicks.size() + o.filterPicks.size() != 1 ||
         (o.namePicks + o.filterPicks).first() != p.combo->itemText(p.row)))
        problem(QStringLiteral("the pick by mouse did not arrive as one pick of the item"));

    // The focus stays on the four controls, goes round them in order, and reaches NomeT only by
    // Tab or Shift+Tab or an arrow key on Trova, never by a click.
    const QList<QWidget*> order = {form.NomeT, form.Command1, form.Combo1, form.Combo2};
    if (!order.contains(owner))
        problem(QStringLiteral("the focus is on %1").arg(nameOf(owner)));
    if (p.kind == Kind::Tab && order.contains(focusOwner(before.focus))) {
        const qsizetype from = order.indexOf(focusOwner(before.focus));
        QWidget* next = order.at((from + (p.key == Qt::Key_Tab ? 1 : 3)) % 4);
        if (owner != next)
            problem(QStringLiteral("the focus went to %1 instead of %2")
                        .arg(nameOf(owner), nameOf(next)));
    }
    // An arrow key on a push button moves the focus as Tab and Shift+Tab do.
    static const QList<Qt::Key> arrows = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    const bool arrowOnTrova =
        p.kind == Kind::EditKey && before.focus == form.Command1 && arrows.contains(p.key);
    if (owner == form.NomeT && before.focus != form.NomeT && p.kind != Kind::Tab && !arrowOnTrova)
        problem(QStringLiteral("NomeT took the focus"));

    // The window is collapsed or expanded, and expanded exactly after a hit.
    if (!collapsed() && !expanded())
        problem(QStringLiteral("the window is %1 x %2 twips, %3 x %4 pixels")
                    .arg(form.outerWidth())
                    .arg(form.outerHeight())
                    .arg(form.width())
                    .arg(form.height()));
    else if (expanded() != e.expanded)
        problem(e.expanded ? QStringLiteral("collapsed, though the last search found a record")
                           : QStringLiteral("expanded, though the last search found nothing or a "
                                            "combo box has taken the focus since"));

    // The slots hold the record found, or nothing.
    for (int k = 0; k < int(form.tabe.size()); ++k) {
        if (form.tabe[k]->caption() != e.captions.at(k))
            problem(QStringLiteral("tabe(%1) shows %2 instead of %3")
                        .arg(k)
                        .arg(readable(form.tabe[k]->caption()), readable(e.captions.at(k))));
    }

    // NomeT follows Combo2; a pick puts the item into both.
    if (e.fieldsEqual && form.NomeT->text() != form.Combo2->currentText())
        problem(QStringLiteral("NomeT holds %1 and Combo2 %2")
                    .arg(readable(form.NomeT->text()), readable(form.Combo2->currentText())));
    if (!o.namePicks.isEmpty() && form.NomeT->text() != o.namePicks.last())
        problem(QStringLiteral("NomeT holds %1 after the pick of %2")
                    .arg(readable(form.NomeT->text()), readable(o.namePicks.last())));

    // The lists: the names the filter picked last, and the filters as they were.
    if (form.Combo2->count() != e.listSize)
        problem(QStringLiteral("Combo2 lists %1 names instead of %2")
                    .arg(form.Combo2->count())
                    .arg(e.listSize));
    if (form.Combo1->count() != 3 || form.Combo1->itemText(0) != u"M/F" ||
        form.Combo1->itemText(1) != u"M" || form.Combo1->itemText(2) != u"F")
        problem(QStringLiteral("Combo1's list changed"));

    // Colours: red or black, red exactly for a value wider than its room, never for the sex.
    for (int k = 0; k < int(form.tabe.size()); ++k) {
        const QColor colour = form.tabe[k]->palette().color(QPalette::WindowText);
        const bool red = colour == kRedText;
        if (k == 6 ? red : !red && colour != kBlackText)
            problem(QStringLiteral("tabe(%1) is %2").arg(k).arg(colour.name()));
        if (k >= 1 && k <= 5 && !e.lastHit.isEmpty()) {
            const int width = QFontMetrics(form.tabe[k]->font()).horizontalAdvance(e.lastHit.at(k));
            const bool tooWide = width * windowsize::TwipsPerPixel > OverflowWidth;
            if (red != tooWide)
                problem(QStringLiteral("tabe(%1) is %2 with a value %3 pixels wide")
                            .arg(k)
                            .arg(red ? "red" : "black")
                            .arg(width));
        }
    }

    // Tooltips: the whole value on a red label the mouse passed over, none on a black one.
    for (int k : o.hovered) {
        const bool red = form.tabe[k]->palette().color(QPalette::WindowText) == kRedText;
        const QString tip = form.tabe[k]->toolTip();
        if (red)
            ++m_coverage.redHovers;
        if (red && tip != form.tabe[k]->caption())
            problem(QStringLiteral("red tabe(%1) has the tooltip %2").arg(k).arg(readable(tip)));
        if (!red && !tip.isEmpty())
            problem(QStringLiteral("black tabe(%1) has the tooltip %2").arg(k).arg(readable(tip)));
    }
    if (o.restLabel >= 0) {
        const int k = o.restLabel;
        const bool red = form.tabe[k]->palette().color(QPalette::WindowText) == kRedText;
        ++(red ? m_coverage.redRests : m_coverage.blackRests);
        if (red && !QToolTip::isVisible())
            problem(QStringLiteral("no tooltip shows over red tabe(%1)").arg(k));
        if (!red && o.restAccepted)
            problem(QStringLiteral("a tooltip was shown for black tabe(%1)").arg(k));
    }

    return problems.join(QStringLiteral("; "));
}

void RandomSessionTest::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window(), key, modifiers);
}

void RandomSessionTest::type(const QString& text)
{
    for (const QString& character : characters(text))
        QTest::sendKeyEvent(QTest::Click, window(), keyFor(character), character, Qt::NoModifier);
}

// A click at a random point of the combo box's edit field.
void RandomSessionTest::clickInto(QComboBox* combo, Random& random)
{
    QPoint at;
    if (!pointOn(combo->lineEdit(), random, &at))
        at = combo->lineEdit()->mapTo(m_form.get(), QPoint(5, 5));
    click(at);
}

void RandomSessionTest::click(QPoint at, Qt::MouseButton button, bool twice)
{
    if (twice)
        QTest::mouseDClick(window(), button, {}, at);
    else
        QTest::mouseClick(window(), button, {}, at);
}

// A random point of the window at which the target, or a child of it, lies uppermost.
bool RandomSessionTest::pointOn(QWidget* target, Random& random, QPoint* at) const
{
    QRect place(target->mapTo(m_form.get(), QPoint(0, 0)), target->size());
    place &= m_form->rect();
    if (place.isEmpty() || !target->isVisible())
        return false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QPoint point(random.between(place.left(), place.right()),
                           random.between(place.top(), place.bottom()));
        QWidget* under = m_form->childAt(point);
        if (under && (under == target || target->isAncestorOf(under))) {
            *at = point;
            return true;
        }
    }
    return false;
}

QPoint RandomSessionTest::anywhere(Random& random) const
{
    return {random.below(m_form->width()), random.below(m_form->height())};
}

QPoint RandomSessionTest::arrowOf(QComboBox* combo) const
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    return combo->mapTo(m_form.get(), arrow.center());
}

bool RandomSessionTest::openList(QComboBox* combo, int opener, Random& random)
{
    if (opener == 0) {
        click(arrowOf(combo));
    } else {
        if (focusOwner(QApplication::focusWidget()) != combo)
            clickInto(combo, random);
        key(opener == 1 ? Qt::Key_F4 : Qt::Key_Down,
            opener == 1 ? Qt::NoModifier : Qt::AltModifier);
    }
    if (waitForList(combo, true))
        return true;
    m_observed.failures.append(QStringLiteral("the list did not open"));
    return false;
}

bool RandomSessionTest::waitForList(QComboBox* combo, bool shown)
{
    return QTest::qWaitFor([&] { return combo->view()->isVisible() == shown; }, kWaitMs);
}

void RandomSessionTest::clickItem(QComboBox* combo, int row)
{
    QAbstractItemView* view = combo->view();
    const QModelIndex index = combo->model()->index(row, 0);
    view->scrollTo(index);
    QTest::qWait(kDoubleClickInterval + 10);
    QWidget* popup = view->window();
    const QPoint at = view->viewport()->mapTo(popup, view->visualRect(index).center());
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, at);
}

void RandomSessionTest::closePopups(const QString& why)
{
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
        if (!why.isEmpty() && i == 0)
            m_observed.notes += QStringLiteral(" (%1; Escape)").arg(why);
        key(Qt::Key_Escape);
        if (QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kWaitMs))
            break;
    }
}

// The control that has the focus: a combo box for its own edit field.
QWidget* RandomSessionTest::focusOwner(QWidget* widget) const
{
    for (QComboBox* combo : {m_form->Combo1, m_form->Combo2}) {
        if (widget && (widget == combo || combo->isAncestorOf(widget)))
            return combo;
    }
    return widget;
}

// The control's name in the window, for the log.
QString RandomSessionTest::nameOf(const QWidget* widget) const
{
    const Form1& form = *m_form;
    if (!widget || widget == &form)
        return QStringLiteral("the window");
    const std::pair<const QWidget*, const char*> names[] = {
        {form.Combo2->lineEdit(), "Combo2's field"},
        {form.Combo1->lineEdit(), "Combo1's field"},
        {form.Combo2, "Combo2"},
        {form.Combo1, "Combo1"},
        {form.NomeT, "NomeT"},
        {form.Command1, "Trova"},
        {form.Line1, "Line1"},
        {form.Label1, "Label1"},
        {form.Label2, "Label2"},
        {form.Label3, "Label3"},
        {form.Label4, "Label4"},
        {form.Label5, "Label5"},
        {form.Label6, "Label6"},
        {form.Label7, "Label7"},
    };
    for (const auto& [known, name] : names) {
        if (widget == known)
            return QString::fromLatin1(name);
    }
    for (int k = 0; k < int(form.tabe.size()); ++k) {
        if (widget == form.tabe[k])
            return QStringLiteral("tabe(%1)").arg(k);
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

bool RandomSessionTest::keysGoToFocus(const Plan& p) const
{
    switch (p.kind) {
    case Kind::Type:
    case Kind::Backspace:
    case Kind::EditKey:
        return true;
    case Kind::TypeName:
    case Kind::Paste:
        return !p.clickNameFieldFirst;
    default:
        return false;
    }
}

bool RandomSessionTest::collapsed() const
{
    return m_form->outerWidth() == FormWidth && m_form->outerHeight() == CollapsedHeight &&
           m_form->size() == QSize(293, 32);
}

bool RandomSessionTest::expanded() const
{
    return m_form->outerWidth() == FormWidth && m_form->outerHeight() == ExpandedHeight &&
           m_form->size() == QSize(293, 139);
}

QTEST_MAIN(RandomSessionTest)
#include "RandomSessionTest.moc"
