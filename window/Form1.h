// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Elenco.h"
#include "NameListView.h"
#include "SearchView.h"
#include "ValueLabel.h"
#include "ValueLabelsView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>

class NameListModel;

// The program's only window: the name field, the sex filter and "Trova" in its top row, and
// below the blue line six rows that pair a caption with a value, over a picture of the sky.
//
// Places and sizes are laid out in twips and shown at 15 twips to a logical pixel. The controls
// never move; only the window's outer size changes, through setOuterWidth and setOuterHeight.
// The first time it shows, the window centres itself on the screen at the size it has then, and
// asks the window manager for no taskbar button (on X11) every time it shows.
//
// The window owns the name table and wires its events to the search, the name list and the
// overflow marking, which see it through their small views.
class Form1 : public QWidget, private SearchView, private NameListView, private ValueLabelsView
{
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The outer size in twips, title bar and frame included (see WindowSize.h). The window keeps
    // the size set last, fixed, with its top-left corner in place.
    void setOuterWidth(int twips) override;
    void setOuterHeight(int twips) override;
    int outerWidth() const { return m_outerWidth; }
    int outerHeight() const { return m_outerHeight; }

    // The width of the value label tabe(index), 0 to 6, in twips.
    float valueLabelWidthTwips(int index) const;

    // The controls, named as laid out. The window owns them.
    QLabel* const Label1;
    QComboBox* const Combo2; // the name field the user sees and types into
    QLineEdit* const NomeT;  // lies beneath Combo2, which covers it entirely
    QComboBox* const Combo1; // the sex filter
    QPushButton* const Command1;
    QWidget* const Line1;
    QLabel* const Label2;
    QLabel* const Label3;
    QLabel* const Label4;
    QLabel* const Label5;
    QLabel* const Label6;
    QLabel* const Label7;
    // tabe(0) holds the name and never shows; tabe(6) the sex; tabe(1) to tabe(5) the other
    // values, each sizing itself to its caption.
    const std::array<ValueLabel*, 7> tabe;
    // A hidden placeholder that plays no part in the program.
    QWidget* const Dir1;

    // The procedures of the window; each handles one step or one event to its end.
    void DatiOK();
    void CollapseWindow();
    void FindName();
    void FillNameList();
    void MarkOverflow();
    void ShowOverflowTip(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs once, before the window first shows.
    void Form1_Load();
    void wireEvents();
    void copyNameText();
    void placeAtScreenCentre();

    // SearchView
    QString nameText() const override;
    QString slotCaption(int slot) const override;
    void setSlotCaption(int slot, const QString& caption) override;
    void markOverflow() override { MarkOverflow(); }

    // NameListView
    QString filterText() const override;
    void clearNames() override;
    void appendNames(const QStringList& names) override;

    // ValueLabelsView
    float labelWidth(int label) const override { return valueLabelWidthTwips(label); }
    Rgb textColour(int label) const override;
    void setTextColour(int label, Rgb colour) override;
    QString caption(int label) const override;
    void setToolTip(int label, const QString& text) override;

    Elenco m_elenco;
    NameListModel* const m_nameList; // the list of Combo2

    QPixmap m_sky;
    int m_outerWidth = 0;
    int m_outerHeight = 0;
    bool m_placed = false;
    // The control that had the focus when the window last went inactive.
    QPointer<QWidget> m_focusOnDeactivation;
};
