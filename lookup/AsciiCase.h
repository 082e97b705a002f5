// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>

namespace lookup {

// Upper-casing for the search: a to z become A to Z and every other character stays as it is,
// so a text keeps its length and positions keep their meaning.
constexpr char16_t upperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

constexpr QChar upperAscii(QChar c)
{
    return QChar(upperAscii(c.unicode()));
}

} // namespace lookup
