// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary UTF-16 texts (lone surrogates and '>' included) to the search and to the
// record reading, and checks what every text must give: a hit exactly when the text equals a
// stored name apart from the case of a to z, at the first record of that name, and never a '>'
// in what a record is read into; the fields follow one another in the text.

#include "Elenco.h"
#include "NameRecord.h"
#include "NameSearch.h"

#include <QHash>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Upper-casing as the search promises it, kept apart from the search's own: each of the 26
// small letters a to z becomes the capital at the same place of the alphabet, and every other
// UTF-16 unit stays as it is, one for one, so that a text keeps its length.
QString upperCased(QStringView text)
{
    static constexpr std::u16string_view Small = u"abcdefghijklmnopqrstuvwxyz";
    static constexpr std::u16string_view Capital = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString upper;
    upper.reserve(text.size());
    for (const QChar c : text) {
        const std::size_t letter = Small.find(c.unicode());
        upper.append(letter == std::u16string_view::npos ? c : QChar(Capital[letter]));
    }
    return upper;
}

// The table, and for each stored name upper-cased the index of its first record.
struct Reference
{
    Elenco elenco;
    QHash<QString, int> firstIndexOfUpperName;

    Reference()
    {
        elenco.fill();
        for (int i = Elenco::LastIndex; i >= 0; --i)
            firstIndexOfUpperName[upperCased(NameRecord(elenco.at(i)).name())] = i;
    }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Reference reference;
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, (size / 2) * 2);

    // The search.
    const std::optional<int> found = lookup::findRecord(reference.elenco, text);
    const auto expected = reference.firstIndexOfUpperName.constFind(upperCased(text));
    if (expected == reference.firstIndexOfUpperName.constEnd())
        check(!found.has_value());
    else
        check(found == *expected);

    // The record reading, on the text taken as a record.
    const NameRecord record(text);
    const QStringView name = record.name();
    check(!name.contains(NameRecord::Separator));
    check(QStringView(text).startsWith(name) &&
          (name.size() == text.size() || text[name.size()] == NameRecord::Separator));
    const QStringView listed = record.listName();
    check(listed.size() <= table::ListNameLength && !listed.contains(NameRecord::Separator));
    const NameRecord::Fields fields = record.fields();
    const qsizetype separators = text.count(NameRecord::Separator);
    qsizetype start = 0; // where the field read next must begin in the text
    for (qsizetype k = 0; k < NameRecord::FieldCount; ++k) {
        check(!fields[k].contains(NameRecord::Separator));
        if (k >= separators) {
            // A field that no separator closes is empty.
            check(fields[k].isEmpty());
            continue;
        }
        // The fields follow one another in the text, each closed by its separator.
        check(QStringView(text).sliced(start).startsWith(fields[k]) &&
              text[start + fields[k].size()] == NameRecord::Separator);
        start += fields[k].size() + 1;
    }
    if (text.endsWith(u"Maschile> "))
        check(record.isMale());
    if (text.endsWith(u"Femminile> ") || text.size() < 10)
        check(!record.isMale());
    return 0;
}
