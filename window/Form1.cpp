// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"

#include "AccessibleControls.h"
#include "NameList.h"
#include "NameListModel.h"
#include "NameRecord.h"
#include "NameSearch.h"
#include "OverflowMarking.h"
#include "ValueLabel.h"
#include "WindowFonts.h"
#include "WindowPictures.h"
#include "WindowSize.h"
#include "WindowStates.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolTip>

namespace {

using windowsize::CollapsedHeight;
using windowsize::ExpandedHeight;
using windowsize::FormWidth;
using windowsize::OverflowWidth;
using windowsize::pixelsFromTwips;
using windowsize::ValueColumnLeft;

// A place and size laid out in twips, in logical pixels.
QRect box(int left, int top, int width, int height)
{
    return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
            pixelsFromTwips(height)};
}

const QColor Blue(0, 0, 255);
// The window's own standard text colour. The window fixes its background, white under the sky,
// whatever the desktop's theme; so it fixes the colour of its text with it, which a dark theme
// would otherwise make light on that white. The controls keep the theme's colours.
const QColor Black(0, 0, 0);

// A label's text in `colour`.
void colourText(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Every control carries the name of its member in Form1 as its object name (see Form1.h).
template <typename Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

QLabel* captionLabel(QWidget* parent, const char* name, const char* text, const QRect& place,
                     const QFont& font, const QColor& colour)
{
    auto* label = named(new QLabel(QString::fromUtf8(text), parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setGeometry(place);
    label->setFont(font);
    colourText(label, colour);
    return label;
}

QComboBox* comboBox(QWidget* parent, const char* name, const QRect& place)
{
    auto* combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setGeometry(place);
    return combo;
}

ValueLabel* value(QWidget* parent, const char* name, ValueLabel::Sizing sizing, const QRect& place)
{
    auto* label = named(new ValueLabel(sizing, place, parent), name);
    colourText(label, Black);
    return label;
}

constexpr auto Fits = ValueLabel::Sizing::FitsCaption;
constexpr auto Fixed = ValueLabel::Sizing::Fixed;

} // namespace

// The program's own top-level window: a title bar with the icon and a close button only, at a
// fixed size. An ordinary window rather than a dialog: Qt makes a dialog without a parent
// transient for the program's invisible group leader, which mutter takes for no window at all,
// and mutter decides whether a dialog has a taskbar entry by its parent alone, whatever state
// the program asks for. Not Qt::Tool, which would keep the program running after the window is
// closed.
Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Label1(captionLabel(this, "Label1", "Nome:", box(120, 120, 735, 255),
                          windowfonts::boldFont(9.75), Black)),
      Combo2(comboBox(this, "Combo2", box(840, 120, 1815, 315))),
      NomeT(named(new QLineEdit(this), "NomeT")),
      Combo1(comboBox(this, "Combo1", box(2640, 120, 750, 315))),
      Command1(named(new QPushButton(QStringLiteral("Trova"), this), "Command1")),
      Line1(named(new QWidget(this), "Line1")),
      Label2(captionLabel(this, "Label2", "Sesso:", box(120, 600, 615, 255),
                          windowfonts::boldFont(8.25), Blue)),
      Label3(captionLabel(this, "Label3", "Provenienza:", box(120, 840, 1215, 255),
                          windowfonts::boldFont(8.25), Blue)),
      Label4(captionLabel(this, "Label4", "Diffusione:", box(120, 1080, 1215, 255),
                          windowfonts::boldFont(8.25), Blue)),
      Label5(captionLabel(this, "Label5", "Derivazione:", box(120, 1320, 1215, 255),
                          windowfonts::boldFont(8.25), Blue)),
      Label6(captionLabel(this, "Label6", "Famoso per:", box(120, 1560, 1215, 255),
                          windowfonts::boldFont(8.25), Blue)),
      Label7(captionLabel(this, "Label7", "Onomastico:", box(120, 1800, 1215, 255),
                          windowfonts::boldFont(8.25), Blue)),
      // The hidden name label is as wide as the room a value has.
      tabe{value(this, "tabe(0)", Fixed, box(ValueColumnLeft, 840, OverflowWidth, 255)),
           value(this, "tabe(1)", Fits, box(ValueColumnLeft, 840, 45, 195)),
           value(this, "tabe(2)", Fits, box(ValueColumnLeft, 1080, 45, 195)),
           value(this, "tabe(3)", Fits, box(ValueColumnLeft, 1320, 45, 195)),
           value(this, "tabe(4)", Fits, box(ValueColumnLeft, 1560, 45, 195)),
           value(this, "tabe(5)", Fits, box(ValueColumnLeft, 1800, 45, 195)),
           value(this, "tabe(6)", Fixed, box(ValueColumnLeft, 600, 2175, 255))},
      Dir1(named(new QWidget(this), "Dir1")), m_nameList(new NameListModel(Combo2)),
      m_accessible({this,
                    Combo2,
                    NomeT,
                    Combo1,
                    Command1,
                    Line1,
                    tabe,
                    {nullptr, Label3, Label4, Label5, Label6, Label7, Label2}})
{
    setWindowTitle(QStringLiteral("Virabel"));
    setWindowIcon(windowpictures::icon());
    setFont(windowfonts::windowFont());
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    m_sky = windowpictures::sky();

    Combo2->setModel(m_nameList);
    // A combo box with no placeholder selects the first item appended to an empty list, which
    // would write the list's first name into the field for a moment as the list is rebuilt, and
    // tell a screen reader so; with one it selects nothing. The edit field covers the
    // placeholder, which never shows.
    Combo2->setPlaceholderText(QStringLiteral(" "));
    NomeT->setGeometry(box(840, 120, 1695, 285));
    Combo1->setEditText(QStringLiteral("M/F"));
    Command1->setGeometry(box(3480, 120, 855, 255));
    Command1->setAutoDefault(false);
    Command1->setDefault(false);

    // The line runs from (0, 480) to (4440, 480) twips, two pixels thick: the two pixel rows just
    // above y = 32 pixels (480 twips), so that both show as the bottom rows of the collapsed
    // window's 32-pixel strip.
    Line1->setGeometry(0, pixelsFromTwips(480) - 2, pixelsFromTwips(4440), 2);
    QPalette blue = Line1->palette();
    blue.setColor(QPalette::Window, Blue);
    Line1->setPalette(blue);
    Line1->setAutoFillBackground(true);

    tabe[0]->hide();

    Dir1->setGeometry(box(120, 120, 255, 315));
    Dir1->setFocusPolicy(Qt::NoFocus);
    Dir1->hide();

    // Stacking, from the bottom up: the line and the labels on the window's surface, then
    // NomeT, Command1, Dir1, Combo1 and Combo2, which covers NomeT and the left edge of Combo1.
    Line1->raise();
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        label->raise();
    for (ValueLabel* label : tabe)
        label->raise();
    for (QWidget* control : {static_cast<QWidget*>(NomeT), static_cast<QWidget*>(Command1), Dir1,
                             static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2)})
        control->raise();

    // Tab order: NomeT, Command1, Combo1, Combo2 and round again; nothing else takes the focus.
    setTabOrder(NomeT, Command1);
    setTabOrder(Command1, Combo1);
    setTabOrder(Combo1, Combo2);
    NomeT->setFocus();

    setOuterWidth(FormWidth);
    setOuterHeight(ExpandedHeight);

    for (ValueLabel* label : tabe)
        label->setMouseTracking(true);
    wireEvents();
    Form1_Load();
}

Form1::~Form1() = default;

void Form1::setOuterWidth(int twips)
{
    m_outerWidth = twips;
    setFixedWidth(windowsize::clientWidthForOuter(twips));
}

void Form1::setOuterHeight(int twips)
{
    const bool wasExpanded = m_outerHeight == ExpandedHeight;
    const bool expanded = twips == ExpandedHeight;
    m_outerHeight = twips;
    setFixedHeight(windowsize::clientHeightForOuter(twips));
    if (wasExpanded != expanded)
        m_accessible.announceValueRowsShown(expanded);
}

void Form1::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The sky at its natural size from the top-left corner; the white background shows beyond.
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_sky);
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_placed) {
        m_placed = true;
        placeAtScreenCentre();
        // Some X11 window managers (openbox among them) give an ordinary window that skips the
        // taskbar no focus when it maps, but activate it when asked; Qt sends the request once
        // the window has mapped. The focus then comes to NomeT, so keys typed at once reach it.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            activateWindow();
    }
    // Qt has no flag for it; the state goes onto the window before it maps.
    hideTaskbarButton(this);
}

void Form1::Form1_Load()
{
    keepAboveOthers(this);
    CollapseWindow();
    {
        // Appending to an empty list would select the first entry and show it; the filter keeps
        // its text "M/F" and no entry is selected.
        const QString filter = Combo1->currentText();
        Combo1->addItems({QStringLiteral("M/F"), QStringLiteral("M"), QStringLiteral("F")});
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(filter);
    }
    DatiOK();
    FillNameList();
}

void Form1::wireEvents()
{
    // An editable combo box picks the item that matches its text, ignoring case, when its field
    // loses the focus or Enter is pressed; that would change what the user typed.
    for (QComboBox* combo : {Combo1, Combo2}) {
        QObject::disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, nullptr);
        combo->installEventFilter(this);
        // A list opened on a text that is none of its items highlights its first item, which Enter
        // picks, but leaves it unselected, drawn with a faint frame and told to a screen reader as
        // not selected: it is selected, as the item Enter picks.
        QAbstractItemView* list = combo->view();
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
                [list](const QModelIndex& current) {
                    if (list->isVisible() && current.isValid() &&
                        !list->selectionModel()->isSelected(current))
                        list->selectionModel()->select(current,
                                                       QItemSelectionModel::ClearAndSelect);
                });
    }
    for (ValueLabel* label : tabe)
        label->installEventFilter(this);
    Command1->installEventFilter(this);

    connect(Combo1, &QComboBox::activated, this, &Form1::FillNameList);
    connect(Combo2, &QComboBox::editTextChanged, this, &Form1::copyNameText);
    connect(Combo2, &QComboBox::activated, this, &Form1::copyNameText);
    connect(Command1, &QPushButton::clicked, this, &Form1::FindName);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        // Every control hears of it; the window notes which control has the focus as it goes.
        m_focusOnDeactivation = focusWidget();
        break;
    case QEvent::FocusIn: {
        // Opening the drop-down list takes the focus away and gives it back, and so does
        // switching to another program and back; neither is the focus arriving. A click into an
        // inactive window (with no window manager, the click is what activates it) moves the
        // focus first and hands it over with the activation: that is the focus arriving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool comesBack =
            reason == Qt::PopupFocusReason ||
            (reason == Qt::ActiveWindowFocusReason && m_focusOnDeactivation == watched);
        if ((watched == Combo1 || watched == Combo2) && !comesBack) {
            const bool wasExpanded = m_outerHeight == ExpandedHeight;
            CollapseWindow();
            if (wasExpanded)
                m_accessible.valuesHiddenByFocus(static_cast<QComboBox*>(watched));
        }
        break;
    }
    case QEvent::FocusOut:
        // Opening the drop-down list is not leaving the combo box.
        if ((watched == Combo1 || watched == Combo2) &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            m_accessible.focusLeft(static_cast<QComboBox*>(watched));
        break;
    case QEvent::KeyPress: {
        // Enter presses a button that has the focus on every desktop and on Windows, as the
        // space bar does; Qt's button takes only the space bar. (In the fields Enter starts
        // nothing.) It presses at once, as Windows does: a click that came a moment later would
        // come after whatever the user does next. A key held down presses it once.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Command1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                Command1->click();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        for (int k = 0; k < int(tabe.size()); ++k) {
            if (watched == tabe[k])
                ShowOverflowTip(k);
        }
        break;
    case QEvent::ToolTip:
        // Long values wrap in the tooltip instead of running off the screen.
        for (ValueLabel* label : tabe) {
            if (watched == label && !label->toolTip().isEmpty()) {
                QToolTip::showText(
                    static_cast<QHelpEvent*>(event)->globalPos(),
                    QStringLiteral("<p>%1</p>").arg(label->toolTip().toHtmlEscaped()), label);
                m_accessible.announceToolTip(*label);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::DatiOK()
{
    m_elenco.fill();
    NomeT->setText(QString());
}

void Form1::CollapseWindow()
{
    setOuterWidth(FormWidth);
    setOuterHeight(CollapsedHeight);
}

void Form1::FindName()
{
    for (ValueLabel* label : tabe)
        label->setCaption(QString());
    const std::optional<int> found = lookup::findRecord(m_elenco, NomeT->text());
    if (found) {
        const NameRecord::Fields fields = NameRecord(m_elenco.at(*found)).fields();
        for (std::size_t k = 0; k < tabe.size(); ++k)
            tabe[k]->setCaption(fields[k].toString());
    }
    setOuterWidth(FormWidth);
    setOuterHeight(found ? ExpandedHeight : CollapsedHeight);
    if (found)
        MarkOverflow();
    m_accessible.announceSearchResult(found.has_value());
}

void Form1::FillNameList()
{
    const bool held = !Combo2->currentText().isEmpty();
    // What clearing does to the edit field is Qt's: its Change event copies the result.
    Combo2->clear();
    const QStringList names = lookup::namesForFilter(Combo1->currentText(), m_elenco);
    // The field keeps what it shows, so nothing is copied either (see the placeholder).
    m_nameList->append(names);
    if (held && Combo2->currentText().isEmpty())
        m_accessible.announceNameFieldEmptied();
}

void Form1::MarkOverflow()
{
    constexpr std::size_t LastMarked = 5; // the sex label never overflows
    for (std::size_t k = 0; k <= LastMarked; ++k)
        tabe[k]->setCutOff(lookup::overflows(tabe[k]->widthTwips(), OverflowWidth));
}

void Form1::ShowOverflowTip(int index)
{
    ValueLabel* label = tabe.at(std::size_t(index));
    const QString tip = label->isCutOff() ? label->caption() : QString();
    // An empty tooltip does not take down one that is showing.
    if (tip.isEmpty() && QToolTip::isVisible() && label->underMouse())
        QToolTip::hideText();
    label->setToolTip(tip);
}

void Form1::copyNameText()
{
    NomeT->setText(Combo2->currentText());
}

void Form1::placeAtScreenCentre()
{
    // Centres the outer window as laid out: the client area plus the nominal frame.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = windowsize::nominalOuterSize(size());
    const QPoint frameTopLeft(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2);
    const QPoint clientTopLeft = frameTopLeft + QPoint(pixelsFromTwips(windowsize::FrameLeft),
                                                       pixelsFromTwips(windowsize::FrameTop));
    setGeometry(QRect(clientTopLeft, size()));
}
