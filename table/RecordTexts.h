// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RecordFormat.h"

#include <array>
#include <string_view>

namespace table {

// The built-in name records in index order, made from names.txt at build time.
extern const std::array<std::u16string_view, RecordCount> RecordTexts;

} // namespace table
