// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QStringView>

class Elenco;

namespace lookup {

// The names offered for picking under a sex filter, in table order: every name for "M/F", the
// male ones for "M", the female ones for "F", and none for any other text. The names share the
// table's text.
QStringList namesForFilter(QStringView filter, const Elenco& elenco);

} // namespace lookup
