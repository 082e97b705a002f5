// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>
#include <optional>

class Elenco;

namespace lookup {

// The search behind "Trova": the index of the record of lowest index whose name equals the typed
// text once a to z are upper-cased on both sides. None for an empty text, and none for a text
// holding '>', which no name holds.
std::optional<int> findRecord(const Elenco& elenco, QStringView typed);

} // namespace lookup
