// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded random session on the real window: thousands of user actions of every kind (typing
// any characters, pastes up to a whole field, Backspace, Tab, clicks on every control and on the
// labels, list picks by mouse, by keys and by the wheel, mouse moves and rests over the values),
// with what the window promises checked after each action against a model of the session that
// the test keeps from the name table alone.
//
// ActionPlanner draws each action, SessionDriver carries it out on the window, SessionModel
// follows it, and SessionInvariants compares the window with the model (Session.h).
//
//   VIRABEL_SESSION_SEED=<n>     runs that seed alone instead of the fixed ones
//   VIRABEL_SESSION_ACTIONS=<n>  actions per seed (1500 unless set)
//   VIRABEL_SESSION_TRACE=1      prints each action before it runs
//
// A failure names its seed, the action's number and the action, and the actions before it.

#include "Form1.h"
#include "Session.h"
#include "WindowTest.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <QToolTip>
#include <cstdio>
#include <memory>

namespace {

constexpr int DefaultActions = 1500;
// The seeds every run goes through; VIRABEL_SESSION_SEED replaces them.
constexpr quint32 FixedSeeds[] = {1, 1789, 20250611};

QString environment(const char* name)
{
    return qEnvironmentVariable(name).trimmed();
}

// Collects every Qt warning, for the session to report as a fault of the action that caused it,
// except the offscreen platform's notes on what it cannot do with windows, and Qt's note that no
// installed font can shape a script that was typed (Devanagari, on a system without a font for
// it): that one names the system's fonts, not the program, so it is only counted. Unlike
// QTest::failOnWarning, this names the action in the failure. One at a time, for the life of the
// object; warnings still go on to the handler installed before.
class SessionWarnings
{
public:
    SessionWarnings();
    ~SessionWarnings();
    SessionWarnings(const SessionWarnings&) = delete;
    SessionWarnings& operator=(const SessionWarnings&) = delete;

    // The warnings since the last clear().
    const QStringList& warnings() const { return m_warnings; }
    void clear() { m_warnings.clear(); }

    // How many font notes came since the last resetFontNotes().
    int fontNotes() const { return m_fontNotes; }
    void resetFontNotes() { m_fontNotes = 0; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
    int m_fontNotes = 0;
};

// A message handler is a plain function: it finds the collector here.
SessionWarnings* current = nullptr;

const QRegularExpression
    FontNote(QStringLiteral("^  OpenType support missing for \"[^\"]*\", script [0-9]+$"));

SessionWarnings::SessionWarnings()
{
    Q_ASSERT(!current);
    current = this;
    m_previous = qInstallMessageHandler(handle);
}

SessionWarnings::~SessionWarnings()
{
    qInstallMessageHandler(m_previous);
    current = nullptr;
}

void SessionWarnings::handle(QtMsgType type, const QMessageLogContext& context,
                             const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        if (windowtest::offscreenNote().match(message).hasMatch())
            return;
        if (FontNote.match(message).hasMatch()) {
            ++current->m_fontNotes;
            return;
        }
        current->m_warnings.append(message);
    }
    if (current->m_previous)
        current->m_previous(type, context, message);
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
    const SessionModel m_model; // read from the table once, before the first session
    std::unique_ptr<SessionWarnings> m_warnings;

    std::unique_ptr<Form1> m_form;
    std::unique_ptr<SessionWindow> m_window;
    std::unique_ptr<SessionDriver> m_driver;
    SessionCoverage m_coverage;
};

void RandomSessionTest::initTestCase()
{
    QVERIFY2(m_model.recordsComplete(), "a record lacks a field");
    QCOMPARE(m_model.listSize(QStringLiteral("M")), 476);
    QVERIFY(!m_model.sharedNames().isEmpty());

    QGuiApplication::styleHints()->setMouseDoubleClickInterval(SessionDriver::DoubleClickInterval);
    m_warnings = std::make_unique<SessionWarnings>();
}

void RandomSessionTest::cleanupTestCase()
{
    m_warnings.reset();
}

void RandomSessionTest::init()
{
    m_warnings->clear();
    m_form = std::make_unique<Form1>();
    QVERIFY(windowtest::showActive(*m_form));
    m_window = std::make_unique<SessionWindow>(*m_form);
    QVERIFY2(m_window->isComplete(), "a control of the window was not found by its name");
    m_driver = std::make_unique<SessionDriver>(*m_window);

    m_warnings->resetFontNotes();
    m_coverage = {};
}

void RandomSessionTest::cleanup()
{
    if (m_driver)
        m_driver->closePopups(QString());
    QToolTip::hideText();
    m_driver.reset();
    m_window.reset();
    m_form.reset();
    QApplication::clipboard()->clear();
}

void RandomSessionTest::randomSession_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("actions");

    bool ok = true;
    int actions = DefaultActions;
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
    for (quint32 value : FixedSeeds)
        QTest::addRow("seed %u", value) << value << actions;
}

void RandomSessionTest::randomSession()
{
    QFETCH(quint32, seed);
    QFETCH(int, actions);
    const bool trace = !environment("VIRABEL_SESSION_TRACE").isEmpty();
    qInfo("seed %u, %d actions; VIRABEL_SESSION_SEED=%u replays it", seed, actions, seed);

    SessionModel model = m_model;
    const SessionWindow& window = *m_window;
    SessionDriver& driver = *m_driver;
    const ActionPlanner planner(window, model);
    const SessionInvariants invariants(window, model);

    SeededRandom random(seed);
    QStringList recent;
    const auto fail = [&](int number, const QString& action, const QStringList& problems) {
        QString message = QStringLiteral("seed %1, action %2 of %3: %4\n   %5")
                              .arg(seed)
                              .arg(number)
                              .arg(actions)
                              .arg(action, problems.join(QStringLiteral("; ")));
        if (!recent.isEmpty())
            message += QStringLiteral("\n   after: ") + recent.join(QStringLiteral("\n          "));
        return message;
    };

    // The window as it first shows, before any action: focus in NomeT, the filter on M/F.
    {
        SessionAction startUp;
        startUp.kind = ActionKind::StartUp;
        WindowSnapshot initial;
        initial.focus = window.NomeT;
        initial.combo1 = QStringLiteral("M/F");
        model.follow(startUp, initial, driver.record(), window, m_coverage);
        const QStringList problems =
            invariants.check(startUp, initial, driver.record(), m_warnings->warnings(), m_coverage);
        if (!problems.isEmpty())
            QFAIL(qPrintable(fail(0, QStringLiteral("start-up"), problems)));
    }

    for (int number = 1; number <= actions; ++number) {
        const SessionAction next = planner.next(random);
        const QString action = describe(next, window);
        if (trace)
            std::fprintf(stderr, "%d: %s\n", number, qPrintable(action));

        const WindowSnapshot before = window.snapshot();
        m_warnings->clear();
        driver.run(next, random);
        const ActionRecord& record = driver.record();
        model.follow(next, before, record, window, m_coverage);
        const QStringList problems =
            invariants.check(next, before, record, m_warnings->warnings(), m_coverage);
        const QString done = record.notes.isEmpty() ? action : action + record.notes;
        if (trace && !record.notes.isEmpty())
            std::fprintf(stderr, "%d:%s\n", number, qPrintable(record.notes));
        if (!problems.isEmpty())
            QFAIL(qPrintable(fail(number, done, problems)));
        recent.append(QStringLiteral("%1: %2").arg(number).arg(done));
        if (recent.size() > 4)
            recent.removeFirst();
    }

    // The session is only worth its time if it got everywhere.
    const SessionCoverage& c = m_coverage;
    if (actions >= 1000) {
        QVERIFY2(c.hits > 0 && c.misses > 0, "no hit or no miss");
        QVERIFY2(c.namePicks > 0 && c.filterPicks > 0, "no list picks");
        QVERIFY2(c.redHovers > 0, "the mouse never passed over a red value");
        QVERIFY2(c.redRests > 0 && c.blackRests > 0, "no tooltip asked for");
        QVERIFY2(c.hiddenTyping > 0, "nothing typed into the hidden field");
        QVERIFY2(c.longPastes > 0, "no long paste");
    }
    qInfo("%d hits, %d misses, %d name picks, %d filter picks, %d red values hovered, "
          "%d notes of Qt on fonts missing for a script",
          c.hits, c.misses, c.namePicks, c.filterPicks, c.redHovers, m_warnings->fontNotes());
}

QTEST_MAIN(RandomSessionTest)
#include "RandomSessionTest.moc"
