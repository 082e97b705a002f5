// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

namespace table {

inline constexpr int kRecordCount = 997;

// The built-in name records in index order, made from names.txt at build time.
extern const std::array<std::u16string_view, kRecordCount> kRecordTexts;

} // namespace table
