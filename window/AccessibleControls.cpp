// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleControls.h"

#include "SearchAnnouncer.h"
#include "ValueLabel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>

namespace {

// The window, its two combo boxes and the field beneath the name field, as the window handed them
// over: besides the value labels and the notification, the objects that get an interface of this
// file's own; and the blue line, which the window's interface leaves out. An object leaves as it
// is destroyed, so that another one made later at its address gets Qt's own.
enum class Described
{
    Window,
    ComboBox,
    CoveredField,
    Decoration // no part of the tree
};

QHash<const QObject*, Described>& described()
{
    static QHash<const QObject*, Described> objects;
    return objects;
}

bool isDecoration(const QObject* object)
{
    const auto what = described().constFind(object);
    return what != described().constEnd() && *what == Described::Decoration;
}

void describeAs(QObject* object, Described what)
{
    described().insert(object, what);
    QObject::connect(object, &QObject::destroyed, [object] { described().remove(object); });
}

} // namespace

// The rows below the blue line, the captions and the values beside them, as one group of the
// window's tree: in it while the window shows them, out of it while the window is collapsed, so
// that a screen reader that walks the window finds only what it shows. One group, so that each
// change is one change of the window's children (a screen reader handles each on its own, and
// Orca 43 is slow enough at it that twelve of them kept the next key waiting).
class ValueRows : public QObject
{
public:
    ValueRows(QWidget* window, const AccessibleControls::Controls& controls) : QObject(window)
    {
        for (std::size_t k = 1; k < controls.values.size(); ++k)
            m_members << controls.captions[k] << controls.values[k];
        // In the order of the window's children, as the other controls are.
        std::sort(m_members.begin(), m_members.end(), [window](QWidget* a, QWidget* b) {
            return window->children().indexOf(a) < window->children().indexOf(b);
        });
        for (QWidget* member : std::as_const(m_members))
            rowsOf().insert(member, this);
        rowsOf().insert(window, this);
        connect(this, &QObject::destroyed, [members = m_members, window] {
            for (QWidget* member : members)
                rowsOf().remove(member);
            rowsOf().remove(window);
        });
    }

    const QList<QWidget*>& members() const { return m_members; }
    bool shown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

    // The group of a window, or the one `object` belongs to; none for other objects.
    static ValueRows* of(const QObject* object) { return rowsOf().value(object); }

private:
    static QHash<const QObject*, ValueRows*>& rowsOf()
    {
        static QHash<const QObject*, ValueRows*> rows;
        return rows;
    }

    QList<QWidget*> m_members;
    bool m_shown = false;
};

namespace {

// The group has no widget of its own: its place is the place of its rows.
class ValueRowsAccessible : public QAccessibleObject
{
public:
    explicit ValueRowsAccessible(ValueRows* rows) : QAccessibleObject(rows) {}

    QAccessible::Role role() const override { return QAccessible::Grouping; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.offscreen = !rows()->shown();
        return state;
    }

    // No name: it shows none, and a screen reader that reviews the window line by line would read
    // one as a line of its own (Orca 51 does).
    QString text(QAccessible::Text) const override { return {}; }

    QRect rect() const override
    {
        QRect place;
        for (const QWidget* member : rows()->members())
            place |= QRect(member->mapToGlobal(QPoint(0, 0)), member->size());
        return place;
    }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(rows()->parent());
    }

    int childCount() const override { return static_cast<int>(rows()->members().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*>& members = rows()->members();
        if (index < 0 || index >= members.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(members.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(rows()->members().indexOf(static_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QWidget* member : rows()->members()) {
            if (QRect(member->mapToGlobal(QPoint(0, 0)), member->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(member);
        }
        return nullptr;
    }

private:
    ValueRows* rows() const { return static_cast<ValueRows*>(object()); }
};

// A caption or a value: read-only text whose parent in the tree is the group of rows, not the
// window, and which is off the screen while the group is out of the tree. (Once the group has
// gone, as the window is destroyed, it answers as a child of the window.)
class RowAccessible : public QAccessibleWidget
{
public:
    explicit RowAccessible(QWidget* row) : QAccessibleWidget(row, QAccessible::StaticText) {}

    QAccessibleInterface* parent() const override
    {
        if (QAccessibleInterface* rows =
                QAccessible::queryAccessibleInterface(ValueRows::of(widget())))
            return rows;
        return QAccessibleWidget::parent();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        if (const ValueRows* rows = ValueRows::of(widget()))
            state.offscreen = !rows->shown();
        return state;
    }
};

// A caption beside a value, read by its name as Qt's own interface for a label does: a name that
// says that the value beside it is cut off, where it is.
class CaptionAccessible : public RowAccessible
{
public:
    explicit CaptionAccessible(QLabel* caption) : RowAccessible(caption) {}

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(which);
    }
};

// The window as a frame whose children are the widgets a person can see, NomeT, which holds the
// focus at start-up and the keys typed then, and the notification of what a search found.
// tabe(0) and Dir1 never show, so they are left out, and so is the blue line: a screen reader
// would take a plain widget for an empty container, and one that reviews the window line by line
// stops at a separator as if it were a line of text. NomeT lies beneath Combo2: a point there is
// Combo2's.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QObject*> children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object())
            return -1;
        return static_cast<int>(shownChildren().indexOf(child->object()));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QWidget* form = widget();
        QObject* at = form->childAt(form->mapFromGlobal(QPoint(x, y)));
        while (at && at->parent() != form)
            at = at->parent();
        if (at && ValueRows::of(at))
            at = ValueRows::of(at);
        if (!at || !shownChildren().contains(at))
            return nullptr;
        return QAccessible::queryAccessibleInterface(at);
    }

private:
    // The rows below the line come as their group, where the first of them stands.
    QList<QObject*> shownChildren() const
    {
        const QWidget* form = widget();
        ValueRows* const rows = ValueRows::of(form);
        QList<QObject*> shown;
        for (QObject* object : form->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow() || isDecoration(child))
                continue;
            if (rows && ValueRows::of(child) == rows) {
                if (rows->shown() && !shown.contains(rows))
                    shown.append(rows);
                continue;
            }
            if (!child->isHidden() || qobject_cast<SearchAnnouncer*>(child))
                shown.append(child);
        }
        return shown;
    }
};

// Orca 48 and later find a combo box's text in its edit field only if the field says it holds a
// single line, which Qt never says; they then read the combo box's name in place of its text.
// The "valuetext" attribute, which they read first, gives them the text. Qt hands attributes on
// to AT-SPI from 6.8 on; before, there is none to give.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class ComboValueText : public QAccessibleAttributesInterface
{
public:
    explicit ComboValueText(const QComboBox* combo) : m_combo(combo) {}

    void* cast(QAccessible::InterfaceType type)
    {
        return type == QAccessible::AttributesInterface
                   ? static_cast<QAccessibleAttributesInterface*>(this)
                   : nullptr;
    }

    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return {QAccessible::Attribute::Custom};
    }

    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom)
            return {};
        return QVariant::fromValue(
            QHash<QString, QString>{{QStringLiteral("valuetext"), m_combo->currentText()}});
    }

private:
    const QComboBox* const m_combo;
};
#else
class ComboValueText
{
public:
    explicit ComboValueText(const QComboBox*) {}
    void* cast(QAccessible::InterfaceType) { return nullptr; }
};
#endif

// A value cut off on the screen: one that shows something, and more than its room holds. (An
// empty label keeps the mark of the value it held last.)
bool shownCutOff(const ValueLabel& label)
{
    return !label.caption().isEmpty() && label.isCutOff();
}

// The characters of `text` from `startOffset` to `endOffset`, or to its end for an `endOffset`
// of -1, as assistive technology asks for them.
QString slice(const QString& text, int startOffset, int endOffset)
{
    const int size = static_cast<int>(text.size());
    startOffset = std::clamp(startOffset, 0, size);
    endOffset = endOffset < 0 ? size : std::clamp(endOffset, startOffset, size);
    return text.mid(startOffset, endOffset - startOffset);
}

// One line of read-only text as a widget shows it, with no caret and no selection: what a screen
// reader reads of it, and the boxes of its characters, by which one that reviews the window line
// by line finds the text on the screen.
class ShownText : public QAccessibleTextInterface
{
public:
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    QString text(int startOffset, int endOffset) const override
    {
        return slice(shownText(), startOffset, endOffset);
    }

    int characterCount() const override { return static_cast<int>(shownText().size()); }

    QRect characterRect(int offset) const override
    {
        const QString value = shownText();
        if (offset < 0 || offset >= value.size())
            return {};
        const QFontMetrics metrics(textWidget()->font());
        const QPoint topLeft = textWidget()->mapToGlobal(
            textOrigin() + QPoint(metrics.horizontalAdvance(value.left(offset)), 0));
        return {topLeft, QSize(metrics.horizontalAdvance(value.at(offset)), metrics.height())};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QString value = shownText();
        const QPoint local = textWidget()->mapFromGlobal(point) - textOrigin();
        const QFontMetrics metrics(textWidget()->font());
        if (local.y() < 0 || local.y() >= metrics.height() || local.x() < 0)
            return -1;
        for (int offset = 0; offset < value.size(); ++offset) {
            if (local.x() < metrics.horizontalAdvance(value.left(offset + 1)))
                return offset;
        }
        return -1;
    }

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString shownText() const = 0;
    // The widget that draws the text, and where in it the text starts.
    virtual const QWidget* textWidget() const = 0;
    virtual QPoint textOrigin() const { return {}; }
};

// A value label: read-only text named after its caption, in the group of rows. While the window
// is collapsed it lies outside the window and is reported off the screen. No change of "showing"
// is told: Qt's bridge clears both "showing" and "visible" for an object off the screen but can
// tell only "showing" again, and a screen reader that kept the states it read while the window was
// collapsed would never read the value again. None reads them then, since the group is out of the
// window's tree; the change told is the group's, and the combo box whose focus collapsed the
// window says so.
class ValueAccessible : public RowAccessible, public ShownText
{
public:
    explicit ValueAccessible(ValueLabel* label) : RowAccessible(label) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The name says that the value is cut off, as what is read of the object under review does
    // wherever it is met; the description says where the whole of it is.
    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return shownText();
        if (which == QAccessible::Name && shownCutOff(*label()))
            return QAccessibleWidget::text(which) + QStringLiteral(", testo tagliato");
        if (which == QAccessible::Description && shownCutOff(*label()))
            return QStringLiteral("Testo tagliato: qui si legge intero");
        return QAccessibleWidget::text(which);
    }
    using ShownText::text;

    // The colour of the text, in the form Qt hands on to AT-SPI as "fg-color".
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        const QColor colour = label()->palette().color(QPalette::WindowText);
        return QStringLiteral("color:rgb(%1,%2,%3);")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue());
    }

protected:
    QString shownText() const override { return label()->caption(); }
    const QWidget* textWidget() const override { return widget(); }

private:
    const ValueLabel* label() const { return static_cast<const ValueLabel*>(widget()); }
};

// NomeT, the field that takes the keys typed at start-up and holds what "Trova" looks up, lies
// wholly beneath the name field. It is reported off the screen, so that a screen reader that
// reviews the window line by line reads there the name field a sighted user sees, not the text
// beneath it; a screen reader still speaks it as the focus comes to it, and its text and caret as
// the user types, since it has the focus. Its characters keep their places beneath the name
// field, where a magnifier that follows the caret looks. (Qt's own interface for a line edit is
// private, so this one is written over QLineEdit's functions.)
class CoveredFieldAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface
{
public:
    explicit CoveredFieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.offscreen = true;
        state.selectableText = true;
        state.readOnly = field()->isReadOnly();
        state.editable = !field()->isReadOnly();
        return state;
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(which);
    }

    void setText(QAccessible::Text which, const QString& text) override
    {
        if (which == QAccessible::Value && !field()->isReadOnly())
            field()->setText(text);
    }

    // The text, as the user has typed or picked it, and its caret and selection.
    QString text(int startOffset, int endOffset) const override
    {
        return slice(field()->text(), startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }

    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
        if (index != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
    }

    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }

    // Measured from the caret, which the field places itself: its frame, margins and scrolling
    // are all in where the caret is.
    QRect characterRect(int offset) const override
    {
        const QString value = field()->text();
        if (offset < 0 || offset >= value.size())
            return {};
        // The caret stands in the middle of the box the field gives for it.
        const QRectF caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        const QFontMetrics metrics(field()->font());
        const int x = qRound(caret.center().x()) + metrics.horizontalAdvance(value.left(offset)) -
                      metrics.horizontalAdvance(value.left(field()->cursorPosition()));
        return {field()->mapToGlobal(QPoint(x, qRound(caret.y()))),
                QSize(metrics.horizontalAdvance(value.at(offset)), qRound(caret.height()))};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (field()->isReadOnly())
            return;
        QString changed = field()->text();
        const int size = static_cast<int>(changed.size());
        startOffset = std::clamp(startOffset, 0, size);
        endOffset = std::clamp(endOffset, startOffset, size);
        changed.replace(startOffset, endOffset - startOffset, text);
        field()->setText(changed);
        field()->setCursorPosition(startOffset + static_cast<int>(text.size()));
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

// The combo box whose focus collapsed the window, for as long as the focus stays in it.
QPointer<QComboBox> valuesHiddenOn;

// The name field and the sex filter, named for what they are. Qt's own interface for a combo box
// on Linux gives the text it holds as its name and leaves the caption to a label beside it, which
// the sex filter has not; so this one keeps the name and gives the text as the value. The
// children are Qt's: the drop-down list, then the edit field, which is where the focus goes.
class ComboAccessible : public QAccessibleWidget, public ShownText
{
public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->lineEdit() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        return combo()->lineEdit() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value)
            return combo()->currentText();
        // Said as the focus arrives: a sighted user sees the window shrink at that moment.
        if (which == QAccessible::Description && valuesHiddenOn == combo())
            return QStringLiteral("I valori del nome trovato non si vedono più. ") +
                   QAccessibleWidget::text(which);
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.editable = combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return QAccessibleWidget::doAction(action);
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text that the combo box shows, as text of its own: a screen reader that reviews the
    // window line by line reads a combo box by its text if it has one, and by its name if not.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (void* attributes = m_valueText.cast(type))
            return attributes;
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    using ShownText::text;

protected:
    QString shownText() const override { return combo()->currentText(); }
    const QWidget* textWidget() const override
    {
        return combo()->lineEdit() ? static_cast<const QWidget*>(combo()->lineEdit()) : combo();
    }
    // A line edit draws its text two pixels in from its margins, centred from top to bottom.
    QPoint textOrigin() const override
    {
        const QWidget* field = textWidget();
        const QMargins margins =
            combo()->lineEdit() ? combo()->lineEdit()->textMargins() : QMargins();
        const int height = QFontMetrics(field->font()).height();
        return {margins.left() + 2, (field->height() - height) / 2};
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    ComboValueText m_valueText{combo()};
};

// The notification of what a search found: its message as the name, the values as the
// description. It is in the tree for as long as the window lives, showing no place on it.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(SearchAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name)
            return announcer()->message();
        if (which == QAccessible::Description)
            return announcer()->details();
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    QRect rect() const override
    {
        const QWidget* window = announcer()->window();
        return {window->mapToGlobal(QPoint(0, 0)), QSize(0, 0)};
    }

private:
    const SearchAnnouncer* announcer() const
    {
        return static_cast<const SearchAnnouncer*>(widget());
    }
};

QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("ValueLabel"))
        return new ValueAccessible(static_cast<ValueLabel*>(object));
    if (className == QLatin1String("SearchAnnouncer"))
        return new AnnouncerAccessible(static_cast<SearchAnnouncer*>(object));
    if (ValueRows* rows = ValueRows::of(object->parent()); rows == object)
        return new ValueRowsAccessible(rows);
    if (className == QLatin1String("QLabel") && ValueRows::of(object))
        return new CaptionAccessible(static_cast<QLabel*>(object));
    const auto what = described().constFind(object);
    if (what == described().constEnd())
        return nullptr;
    if (*what == Described::Window)
        return new WindowAccessible(static_cast<QWidget*>(object));
    if (*what == Described::Decoration)
        return nullptr; // Qt's own, which nothing reaches
    if (*what == Described::CoveredField)
        return new CoveredFieldAccessible(static_cast<QLineEdit*>(object));
    return new ComboAccessible(static_cast<QComboBox*>(object));
}

// Qt's line edit tells assistive technology of every change of its selection, also the ones
// that come with the focus: selecting all its text as the focus arrives, which a screen reader
// then speaks before the field itself, and dropping the selection as the focus leaves, which it
// speaks as the next field comes. Those two are held back; a selection the user makes in the
// field that has the focus goes through.
QObject* focusTold = nullptr;
QAccessible::UpdateHandler nextHandler = nullptr;

void forward(QAccessibleEvent* event)
{
    if (nextHandler) {
        nextHandler(event);
        return;
    }
    // No handler before this one: hand the event to the platform as Qt does without one.
    QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

// A name picked from a combo box's list: the list closes, the focus comes back to the field, and
// then the field takes the name. A screen reader reads the field, name and all, as the focus comes
// back; told of the new text as well, it would speak the name a second time. So from the list's
// closing to the end of that event, changes of the field's text are not told.
QPointer<QComboBox> picking;

class PickWatcher : public QObject
{
public:
    PickWatcher(QComboBox* combo) : QObject(combo), m_combo(combo)
    {
        combo->view()->window()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            picking = m_combo;
            QTimer::singleShot(0, m_combo, [] { picking = nullptr; });
        }
        return false;
    }

private:
    QComboBox* const m_combo;
};

// A list that takes the focus, as a combo box's list does when it opens, gives it on to its
// highlighted item: a screen reader then speaks that name, and does not count the list's items
// one by one (997 of them in the name list) before it answers the next key.
bool focusOnCurrentItem(QAccessibleEvent* event)
{
    auto* view = qobject_cast<QAbstractItemView*>(event->object());
    if (!view || event->child() >= 0 || !view->currentIndex().isValid())
        return false;
    QAccessibleInterface* list = event->accessibleInterface();
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    if (!table)
        return false;
    const QModelIndex current = view->currentIndex();
    QAccessibleInterface* item = table->cellAt(current.row(), current.column());
    if (!item)
        return false;
    QAccessibleEvent focus(item, QAccessible::Focus);
    forward(&focus);
    return true;
}

void filterUpdate(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::Focus) {
        focusTold = object;
        if (focusOnCurrentItem(event))
            return;
    } else if (event->type() == QAccessible::ValueChanged) {
        // Qt's bridge tells a new value of a combo box as a new name, since its own interface for
        // a combo box names it by its text; these keep their names, and their edit fields tell of
        // the new text. A screen reader told of a new name when the one it last saw has gone
        // from its records (Orca 48 forgets them whenever a window's children change) speaks the
        // combo box again, so each change would be said twice.
        const auto what = described().constFind(object);
        if (what != described().constEnd() && *what == Described::ComboBox)
            return;
    } else if (event->type() == QAccessible::StateChanged) {
        // Said of the list that gives the focus on to its item (see above).
        auto* view = qobject_cast<QAbstractItemView*>(object);
        if (view && event->child() < 0 && view->currentIndex().isValid() &&
            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().focused)
            return;
    }
    if (const auto* widget = qobject_cast<const QWidget*>(object)) {
        // The window tells the text of a value's tooltip itself (announceToolTip). Qt's tooltip
        // would tell it again, and tells of its layout (rich text, to wrap a long value) as text
        // of a label that offers no text to read; and a screen reader that asks after it once it
        // has gone, which Qt deletes at once, asks after nothing. So it tells nothing.
        if (widget->windowType() == Qt::ToolTip)
            return;
        // A list's items are its children, not the viewport they are drawn on, which is no part
        // of the tree: its showing and hiding, as the name list opens and closes, are not told.
        const auto* view = qobject_cast<const QAbstractItemView*>(widget->parentWidget());
        if (view && view->viewport() == widget)
            return;
    }
    if (picking && object == picking->lineEdit() &&
        (event->type() == QAccessible::TextInserted || event->type() == QAccessible::TextRemoved ||
         event->type() == QAccessible::TextUpdated))
        return;
    if (event->type() == QAccessible::TextUpdated) {
        // A field given the text it already holds tells of a change that changes nothing.
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        if (update->textRemoved() == update->textInserted())
            return;
    } else if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* field = qobject_cast<const QLineEdit*>(object);
        if (field && (!field->hasFocus() || (focusTold != object && focusTold != field->parent())))
            return;
    }
    forward(event);
}

QString valueFor(const ValueLabels& tabe, std::size_t k, const char* caption)
{
    const ValueLabel* label = tabe[k];
    const QString value = label->caption();
    // A value that ends a sentence of its own ends where its sentence does.
    return QStringLiteral("%1%2: %3%4")
        .arg(QString::fromUtf8(caption),
             shownCutOff(*label) ? QStringLiteral(", testo tagliato") : QString(), value,
             value.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

} // namespace

void AccessibleControls::announceSearchResult(bool found)
{
    const ValueLabels& tabe = m_controls.values;
    // The values whose cut-off state has changed have a new name and description, and so has
    // the caption beside them, which is what a screen reader reads first of their line.
    for (std::size_t k = 1; k < tabe.size(); ++k) {
        const bool cutOff = shownCutOff(*tabe[k]);
        if (cutOff == m_toldCutOff[k])
            continue;
        m_toldCutOff[k] = cutOff;
        QLabel* caption = m_controls.captions[k];
        caption->setAccessibleName(
            cutOff ? caption->text().chopped(1) + QStringLiteral(", testo tagliato:") : QString());
        for (QAccessible::Event change :
             {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
            QAccessibleEvent event(tabe[k], change);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (!found) {
        m_announcer->announce(QStringLiteral("Nome non trovato"), QString());
        return;
    }
    // In the order of the rows on the screen.
    QStringList values{valueFor(tabe, NameRecord::Sesso, "Sesso")};
    static constexpr std::array<const char*, 5> captions{"Provenienza", "Diffusione", "Derivazione",
                                                         "Famoso per", "Onomastico"};
    for (std::size_t k = 1; k <= captions.size(); ++k)
        values << valueFor(tabe, k, captions[k - 1]);
    m_announcer->announce(tabe[NameRecord::Nome]->caption(), values.join(QLatin1Char(' ')));
}

void AccessibleControls::announceToolTip(const ValueLabel& label)
{
    if (label.toolTip().isEmpty())
        return;
    // The same tooltip shown again, as the mouse rests on the label, is not told again.
    const QString message = label.accessibleName();
    if (m_announcer->message() == message && m_announcer->details() == label.toolTip())
        return;
    m_announcer->announce(message, label.toolTip());
}

void AccessibleControls::announceValueRowsShown(bool shown)
{
    if (m_rows->shown() == shown)
        return;
    m_rows->setShown(shown);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(m_rows,
                           shown ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&event);
}

namespace {
void tellDescriptionChanged(QComboBox* combo)
{
    QAccessibleEvent event(combo, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
} // namespace

void AccessibleControls::valuesHiddenByFocus(QComboBox* combo)
{
    valuesHiddenOn = combo;
    // Told before the focus is, so that a screen reader that keeps descriptions reads this one.
    if (QAccessible::isActive())
        tellDescriptionChanged(combo);
}

void AccessibleControls::focusLeft(QComboBox* combo)
{
    if (valuesHiddenOn != combo)
        return;
    valuesHiddenOn = nullptr;
    // Told once the focus has moved on, so that a screen reader does not speak the description of
    // the control it is leaving.
    if (QAccessible::isActive())
        QTimer::singleShot(0, combo, [combo] { tellDescriptionChanged(combo); });
}

AccessibleControls::AccessibleControls(const Controls& controls)
    : m_controls(controls), m_announcer(new SearchAnnouncer(controls.window))
{
    QAccessible::installFactory(accessibleInterfaceFor);
    static bool filtering = false;
    if (!filtering) {
        filtering = true;
        nextHandler = QAccessible::installUpdateHandler(filterUpdate);
        // Qt's AT-SPI bridge holds a copy of each key event until the screen reader has answered
        // for it, 100 ms at most, and frees none that still wait when the program ends: a key
        // pressed as the window closes, the screen reader slow to answer, would be left behind.
        // So on quitting the bridge is given that long to hear the answers.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            if (!QAccessible::isActive())
                return;
            QEventLoop answers;
            QTimer::singleShot(150, &answers, &QEventLoop::quit);
            answers.exec();
        });
    }
    describeAs(controls.window, Described::Window);
    m_rows = new ValueRows(controls.window, controls);
    // Qt makes an interface for a label as its text is set, which for the captions was before the
    // window handed them over; this file's is made once Qt's is gone.
    for (std::size_t k = 1; k < controls.captions.size(); ++k) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(controls.captions[k]);
        if (made && !dynamic_cast<CaptionAccessible*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    QComboBox* const nameField = controls.nameField;
    QComboBox* const filter = controls.filter;
    describeAs(controls.line, Described::Decoration);
    describeAs(controls.hiddenNameField, Described::CoveredField);
    describeAs(nameField, Described::ComboBox);
    describeAs(filter, Described::ComboBox);
    new PickWatcher(filter);
    new PickWatcher(nameField);

    const auto describe = [](QWidget* control, const char* name, const char* description) {
        control->setAccessibleName(QString::fromUtf8(name));
        control->setAccessibleDescription(QString::fromUtf8(description));
    };
    // The role of a combo box says that it has a list, not how to open it.
    describe(nameField, "Nome",
             "Il nome di persona da cercare: si scrive, o si sceglie dall'elenco dei nomi, che "
             "Alt+Freccia giù apre");
    // The keys typed at start-up go into NomeT, and "Trova" looks up what it holds: to a screen
    // reader it is a name field too, and one that a sighted user never sees. (The edit fields of
    // the combo boxes go by the combo box's name: with a name of their own, a screen reader reads
    // an empty field as holding its name.)
    describe(controls.hiddenNameField, "Nome",
             "Il nome che Trova cerca. Questo campo non si vede: sta sotto la casella Nome, che "
             "può mostrare un altro testo. Con Tab si va a Trova, alla casella Sesso da elencare "
             "e alla casella Nome");
    describe(filter, "Sesso da elencare",
             "Quali nomi offre l'elenco della casella Nome: M i maschili, F i femminili, M/F "
             "tutti; Alt+Freccia giù apre le scelte");
    // A screen reader that tells where the focus is names the edit field by what labels it: a
    // label of the combo box's name, never shown, is one that Qt tells of. It reads the label of
    // an empty field in place of its text, as if the field held the name; so the label is empty
    // while the field is.
    for (QComboBox* combo : {nameField, filter}) {
        auto* label = new QLabel(combo);
        label->hide();
        label->setBuddy(combo->lineEdit());
        const auto follow = [label, name = combo->accessibleName()](const QString& text) {
            label->setText(text.isEmpty() ? QString() : name);
        };
        follow(combo->lineEdit()->text());
        QObject::connect(combo->lineEdit(), &QLineEdit::textChanged, label, follow);
    }
    describe(controls.trova, "Trova",
             "Cerca il nome e ne mostra provenienza, diffusione, derivazione, personaggi famosi, "
             "onomastico e sesso");

    static constexpr std::array<const char*, NameRecord::FieldCount> captions{
        nullptr, "Provenienza", "Diffusione", "Derivazione", "Famoso per", "Onomastico", "Sesso"};
    for (std::size_t k = 1; k < captions.size(); ++k)
        controls.values[k]->setAccessibleName(QString::fromUtf8(captions[k]));
}
