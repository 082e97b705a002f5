// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The form of the built-in records, shared by the table and by the tool that turns names.txt into
// the records' constants, so that both count the same. Plain C++: the tool is built without Qt.
namespace table {

// How many records the table holds.
inline constexpr int RecordCount = 997;

// The fields of a record, each closed by Separator; one blank follows the last.
inline constexpr int FieldCount = 7;
inline constexpr char16_t Separator = u'>';

// A record is listed under at most this many characters of its start; the tool refuses a longer
// name, so every name is listed whole.
inline constexpr int ListNameLength = 30;

} // namespace table
