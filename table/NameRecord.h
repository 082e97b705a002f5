// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QStringView>

// One name record: seven fields, each closed by '>', then one blank that belongs to no field.
// A view onto the record string; it owns nothing.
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
    static constexpr int kFieldCount = 7;
    static constexpr QChar kSeparator = u'>';

    explicit NameRecord(QStringView text) : text_(text) {}

    QStringView text() const { return text_; }

    // The characters before the first '>'.
    QStringView name() const;

    // The fields in order; each '>' closes one, and whatever follows the seventh is not a field.
    QList<QStringView> fields() const;

    // The sex test: the eight characters that end just before the closing '>' and blank read
    // "Maschile" for a male record; anything else counts as female.
    bool isMale() const;

private:
    QStringView text_;
};
