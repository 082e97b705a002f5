// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RecordFormat.h"

#include <QStringView>
#include <array>

// One name record: seven fields, each closed by '>', then one blank that belongs to no field.
// A view onto the record string; it owns nothing. The only code that takes a record apart.
class NameRecord
{
public:
    enum Field
    {
        Nome,
        Provenienza,
        Diffusione,
        Derivazione,
        FamosoPer,
        Onomastico,
        Sesso
    };
    static constexpr int FieldCount = table::FieldCount;
    static constexpr QChar Separator = QChar(table::Separator);
    using Fields = std::array<QStringView, FieldCount>;

    explicit NameRecord(QStringView text) : text_(text) {}

    // The characters before the first '>', or the whole text when it holds none.
    QStringView name() const;

    // The name the record is listed under: the text before the first '>' within its first 30
    // characters, or those 30 characters when none stands there.
    QStringView listName() const;

    // The fields in order: field k is the text that the (k+1)-th '>' closes, empty when the
    // record has fewer separators. Whatever follows the seventh is not a field.
    Fields fields() const;

    // The sex test: the eight characters that end just before the closing '>' and blank read
    // "Maschile" for a male record; anything else counts as female.
    bool isMale() const;

private:
    QStringView text_;
};
