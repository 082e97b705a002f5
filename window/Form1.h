// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AccessibleControls.h"
#include "Elenco.h"
#include "ValueLabel.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class NameListModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's only window: the name field, the sex filter and "Trova" in its top row, and
// below the blue line six rows that pair a caption with a value, over a picture of the sky.
//
// Places and sizes are laid out in twips and shown at 15 twips to a logical pixel. The controls
// never move; only the window's outer size changes. The first time it shows, the window centres
// itself on the screen at the size it has then, and asks for no taskbar button (on X11 and on
// Windows) every time it shows.
//
// The window owns the name table and its controls. Each control's object name is the name of its
// member below ("Combo2", "NomeT", "tabe(3)" for tabe[3] ...), by which tests and debugging tools
// find it. A search asks the lookup for the record of the typed name and lays its fields out into
// the value labels; the list asks it for the names of the chosen sex.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The outer size in twips, title bar and frame included (see WindowSize.h).
    int outerWidth() const { return m_outerWidth; }
    int outerHeight() const { return m_outerHeight; }

    // What "Trova" runs: looks up the text of NomeT and shows the record found, or collapses.
    void FindName();
    // What choosing a sex runs: rebuilds Combo2's list from the table and Combo1's text.
    void FillNameList();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window keeps the size set last, fixed, with its top-left corner in place.
    void setOuterWidth(int twips);
    void setOuterHeight(int twips);

    // The procedures of the window; each handles one step or one event to its end.
    void Form1_Load();
    void DatiOK();
    void CollapseWindow();
    void MarkOverflow();
    void ShowOverflowTip(int index);

    void wireEvents();
    void copyNameText();
    void placeAtScreenCentre();

    // The controls, named as laid out.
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
    // tabe(k) shows field k of the record found: tabe(0) holds the name and never shows; tabe(6)
    // the sex; tabe(1) to tabe(5) the other values, each sizing itself to its caption.
    const ValueLabels tabe;
    // A hidden placeholder that plays no part in the program.
    QWidget* const Dir1;

    Elenco m_elenco;
    NameListModel* const m_nameList; // the list of Combo2
    AccessibleControls m_accessible;

    QPixmap m_sky;
    int m_outerWidth = 0;
    int m_outerHeight = 0;
    bool m_placed = false;
    // The control that had the focus when the window last went inactive.
    QPointer<QWidget> m_focusOnDeactivation;
};
