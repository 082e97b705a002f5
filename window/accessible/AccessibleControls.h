// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ValueLabel.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class DescribedWindow;
class SearchAnnouncer;
class ValueRows;

// What assistive technology (a screen reader, a braille display) finds of the window: an Italian
// name on every control, and on each value the caption it stands beside, with the value shown as
// its text; and what it is told as the window changes. None of this changes what the window does.
// The window hands over the controls it is made of and tells of each change as it makes it.
class AccessibleControls
{
public:
    // The controls that assistive technology is told of; all belong to `window`.
    struct Controls
    {
        QWidget* window;
        QComboBox* nameField;       // the name field the user sees
        QLineEdit* hiddenNameField; // beneath the name field; the keys typed at start-up go there
        QComboBox* filter;          // the sex filter
        QPushButton* trova;
        QWidget* line;      // the blue line between the controls and the values
        ValueLabels values; // the value labels: label k shows field k of the record found
        // captions[k] stands beside values[k] (none beside the hidden values[0])
        std::array<QLabel*, NameRecord::FieldCount> captions;
    };

    // Names and describes the controls, and adds to the window the notification that tells what
    // a search found.
    explicit AccessibleControls(const Controls& controls);

    // Tells what the search that just ended found: the name with its six values, those cut off
    // on the screen marked as such, or that the name is not in the table. The window shows
    // nothing of it.
    void announceSearchResult(bool found);

    // The value rows have come into view (the window expanded) or gone out of it (the window
    // collapsed): they come into the window's tree, or leave it.
    void announceValueRowsShown(bool shown);

    // The focus arriving in a combo box has just collapsed the window: what a screen reader says
    // of the combo box tells that the values are no longer shown, until the focus leaves it.
    void valuesHiddenByFocus(QComboBox* combo);
    // The focus has left the combo box (for another control, not for its own list).
    void focusLeft(QComboBox* combo);

    // A new name list has emptied the name field (Qt empties it with the list from 6.8 on), which a
    // sighted user sees as it happens: a screen reader is told too, as the focus is on the sex
    // filter.
    void announceNameFieldEmptied();

    // Tells the whole text of a value that the tooltip over it shows.
    void announceToolTip(const ValueLabel& label);

private:
    const Controls m_controls;
    DescribedWindow* const m_described; // a child of the window
    SearchAnnouncer* const m_announcer; // a child of the window
    ValueRows* const m_rows; // the rows below the line, as one group; a child of the window
    // Whether assistive technology was last told that value k is cut off.
    std::array<bool, NameRecord::FieldCount> m_toldCutOff{};
};
