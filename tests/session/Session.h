// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The parts of a random session and what they share: the seeded chance, the action, the window
// as the session sees it, and what the driver records of an action. ActionPlanner draws each
// action (ActionPlanner.cpp), SessionDriver carries it out on the window (SessionDriver.cpp),
// SessionModel follows it and SessionInvariants compares the window with the model
// (SessionInvariants.cpp).

#include "NameRecord.h"
#include "ValueLabel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <Qt>
#include <QtGlobal>
#include <random>

class Form1;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWindow;

// The session's one source of chance. The engine's raw output is the same with every standard
// library (unlike its distributions), so a seed replays anywhere.
class SeededRandom
{
public:
    explicit SeededRandom(quint32 seed) : m_engine(seed) {}

    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint32(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& of(const QList<T>& list) { return list.at(below(list.size())); }

private:
    std::mt19937 m_engine;
};

// A text as it can be read in the log and in failure messages: printable ASCII as it is,
// everything else as \uXXXX, long texts cut short.
QString readable(const QString& text, qsizetype limit = 48);

// One user action of a session, drawn whole before it runs so that the log can name it first.

enum class ActionKind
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

struct SessionAction
{
    // How PickByKeys opens the list: the drop-down button, F4, Alt+Down, or not at all (the
    // arrow keys on the closed combo box).
    enum Opener
    {
        DropDownButton,
        F4,
        AltDown,
        ArrowKeysClosed,
        OpenerCount
    };

    ActionKind kind = ActionKind::Type;
    QString text;                     // what is typed or pasted
    bool clickNameFieldFirst = false; // a click into Combo2 before typing or pasting
    bool selectAllFirst = false;      // Ctrl+A before typing or pasting
    int count = 1;                    // Backspaces, wheel steps, or Down presses in a menu
    Qt::Key key = Qt::Key_unknown;    // the key of EditKey and Tab
    Qt::KeyboardModifiers modifiers;
    QComboBox* combo = nullptr; // the combo box whose list or field the action works on
    int row = -1;               // the item a pick by mouse clicks
    int opener = DropDownButton;
    QList<Qt::Key> moves; // keys pressed in the list, or on the closed combo box
    bool cancel = false;  // Escape rather than Return, or than the drop-down button
    bool doubleClick = false;
    QList<QPoint> points; // where the mouse goes, in the window's coordinates
};

class SessionWindow;

// The action as the log names it, with the controls under its points.
QString describe(const SessionAction& action, const SessionWindow& window);

// Whether the action's keys go to the control that had the focus before it.
bool keysGoToFocus(const SessionAction& action);

// What the window reported during one action, and what the driver noticed on the way.
struct ActionRecord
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

// How far a session got: a long session that never reached one of these has tested too little.
struct SessionCoverage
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

// What the window showed before an action, for the checks after it.
struct WindowSnapshot
{
    QWidget* focus = nullptr;
    QString nomeT;
    QString combo2;
    QString combo1;
};

// The real window as the session sees it: its controls, found once by their object names, and
// what the planner, the driver and the checks ask of them alike (the control that has the focus,
// a control's name for the log, points to click at).
class SessionWindow
{
public:
    explicit SessionWindow(Form1& form);

    // Whether every control was found; a window without one cannot be driven.
    bool isComplete() const;

    Form1& form;
    QComboBox* const Combo2;
    QLineEdit* const NomeT;
    QComboBox* const Combo1;
    QPushButton* const Command1;
    QWidget* const Line1;
    // The captions Label1 to Label7, in that order.
    const QList<QLabel*> labels;
    const ValueLabels tabe;

    QWindow* handle() const;
    WindowSnapshot snapshot() const;

    // The control that has the focus: a combo box for its own edit field.
    QWidget* focusOwner(QWidget* widget) const;
    // The value label k for which widget is tabe(k), or -1.
    int valueIndexOf(const QObject* widget) const;
    // The control's name in the window, for the log ("Trova" for Command1).
    QString nameOf(const QWidget* widget) const;

    // A random point of the window at which the target, or a child of it, lies uppermost; false
    // when twenty tries find none.
    bool pointOn(QWidget* target, SeededRandom& random, QPoint* at) const;
    // Any point of the window.
    QPoint anywhere(SeededRandom& random) const;
    // The middle of the combo box's drop-down button.
    QPoint arrowOf(QComboBox* combo) const;

    bool isCollapsed() const;
    bool isExpanded() const;
};

class SessionModel;

// Draws the session's next action from the seeded engine, weighted by what the window shows now
// the way a user's next step depends on it: one who found a name reads its values with the
// mouse, one with a long paste soon types a name over it, one who typed blind into the hidden
// field searches for it or picks from the list. The same seed on the same window gives the same
// actions.
class ActionPlanner
{
public:
    ActionPlanner(const SessionWindow& window, const SessionModel& model);

    SessionAction next(SeededRandom& random) const;

private:
    const SessionWindow& m_window;
    const SessionModel& m_model;
};

// Carries out the session's actions on the real window as a user would, through the offscreen
// platform's entry points for keys and clicks (so that Qt routes them to the focus, an open list
// or whatever lies under the point), and records what the window reports meanwhile.
class SessionDriver : public QObject
{
public:
    // A list ignores a release that comes within the double-click interval of its opening. The
    // session shortens the interval to this, to keep picks by mouse quick, and then waits it out
    // as a user would.
    static constexpr int DoubleClickInterval = 40;

    explicit SessionDriver(SessionWindow& window);

    // Runs the action, drawing where it clicks into a field from `random`; record() then holds
    // what happened during it alone.
    void run(const SessionAction& action, SeededRandom& random);
    const ActionRecord& record() const { return m_record; }

    // Closes any list or menu left open, with Escape; `why`, if given, goes into the notes.
    void closePopups(const QString& why);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void act(const SessionAction& action, SeededRandom& random);

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, bool twice = false);
    void clickInto(QComboBox* combo, SeededRandom& random);
    bool openList(QComboBox* combo, int opener, SeededRandom& random);
    bool waitForList(QComboBox* combo, bool shown);
    void clickItem(QComboBox* combo, int row);

    SessionWindow& m_window;
    ActionRecord m_record;
};

// What the window should show, kept from the name table and the actions alone, never from what
// the program computes: a search hits the first record whose name equals the text apart from a
// to z case, a hit expands the window and fills the values, a miss or a combo box that takes the
// focus collapses it, a filter pick sets the length of the name list, and the hidden NomeT holds
// Combo2's text unless something was typed into it alone.
class SessionModel
{
public:
    // What the window is to show after the actions so far.
    struct Expected
    {
        bool expanded = false;
        QStringList captions = QStringList(NameRecord::FieldCount);
        QStringList lastHit; // the fields of the last record found, for the colours
        qsizetype listSize = 0;
        bool fieldsEqual = true; // NomeT is to hold Combo2's text
    };

    // Reads the filled name table. A copy follows a session of its own.
    SessionModel();

    // Whether every record holds all its fields, as the model reads them.
    bool recordsComplete() const { return m_recordsComplete; }
    // The stored names, one per record, and those that more than one record carries.
    const QStringList& names() const { return m_names; }
    const QStringList& sharedNames() const { return m_sharedNames; }
    // How many names Combo2 lists under this filter text; 0 for a text that is no filter.
    qsizetype listSize(const QString& filter) const { return m_listSizes.value(filter, 0); }

    // What the window is to show now; at first, the window as it first shows.
    const Expected& expected() const { return m_expected; }

    // What an action did to the two name fields; the model and the checks go by the same.
    struct NameFieldChange
    {
        bool keysToNomeT = false;   // the action typed into the hidden NomeT
        bool nomeTChanged = false;  // NomeT's text changed
        bool combo2Changed = false; // Combo2's text changed, or Combo2 said so
    };
    static NameFieldChange nameFieldChange(const SessionAction& action,
                                           const WindowSnapshot& before, const ActionRecord& record,
                                           const SessionWindow& window);

    // Takes in what the action did: the searches it ran, the focus it moved, the picks it made,
    // the texts it changed; and counts what the session reached.
    void follow(const SessionAction& action, const WindowSnapshot& before,
                const ActionRecord& record, const SessionWindow& window, SessionCoverage& coverage);

private:
    // The fields of the first record of every name, by its upper-cased name.
    QHash<QString, QStringList> m_firstRecord;
    QStringList m_names;
    QStringList m_sharedNames;
    QHash<QString, qsizetype> m_listSizes;
    bool m_recordsComplete = true;

    Expected m_expected;
};

// What the window promises after every action, checked against the model once it has followed
// the action: the texts the user typed stay put, nothing happens that the action did not mean,
// the focus keeps to its four controls and its order, the window is collapsed or expanded as the
// last search and the focus say, the values, the lists, the colours and the tooltips are right.
class SessionInvariants
{
public:
    SessionInvariants(const SessionWindow& window, const SessionModel& model);

    // The promises the window broke after the action, each said in a line; none when it kept
    // them all. Counts the red values hovered and the tooltips asked for into `coverage`.
    QStringList check(const SessionAction& action, const WindowSnapshot& before,
                      const ActionRecord& record, const QStringList& warnings,
                      SessionCoverage& coverage) const;

private:
    struct After; // the action and what came of it, for the checks below

    // In the order a failure lists what it found.
    void checkHiddenField(const After& a, QStringList& problems) const;
    void checkTypedTexts(const After& a, QStringList& problems) const;
    void checkNothingUnmeant(const After& a, QStringList& problems) const;
    void checkFocus(const After& a, QStringList& problems) const;
    void checkSize(QStringList& problems) const;
    void checkValues(QStringList& problems) const;
    void checkNameFields(const After& a, QStringList& problems) const;
    void checkLists(QStringList& problems) const;
    void checkColours(QStringList& problems) const;
    void checkTooltips(const After& a, QStringList& problems) const;

    const SessionWindow& m_window;
    const SessionModel& m_model;
};
