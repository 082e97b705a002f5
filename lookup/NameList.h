// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QStringView>

class Elenco;
class NameListView;

// The name a record is listed under: the text before the first '>' within its first 30
// characters, or those 30 characters when none stands there.
QStringView ListName(QStringView record);

// The names offered for picking under a sex filter, in table order: every name for "M/F", the
// male ones for "M", the female ones for "F", and none for any other text.
QStringList NamesForFilter(QStringView filter, const Elenco& elenco);

// Rebuilds the name field's list from the table and the filter's current text.
void FillNameList(const Elenco& elenco, NameListView& view);
