// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns the plain list of name records into C++ constants of the program.
//
//   make_record_texts NAMES_TXT OUTPUT_CPP
//
// The list is UTF-8, one record per line. A line that breaks the record format stops the build
// with the file, the line and what is wrong, so a bad edit never reaches the program.

#include "RecordFormat.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using table::FieldCount;
using table::RecordCount;
using table::Separator;
constexpr size_t MaxFieldLength = 255;
const char* const FieldNames[FieldCount] = {"Nome",      "Provenienza", "Diffusione", "Derivazione",
                                            "FamosoPer", "Onomastico",  "Sesso"};

// Decodes one line of UTF-8 into UTF-16 code units; every character must lie in U+0000..U+FFFF
// so that one character is one code unit.
std::optional<std::u16string> decodeUtf8(const std::string& in, std::string& error)
{
    std::u16string out;
    for (size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        char32_t cp = 0;
        size_t extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            error = "a character outside U+0000 to U+FFFF";
            return std::nullopt;
        } else {
            error = "invalid UTF-8";
            return std::nullopt;
        }
        if (i + extra >= in.size() && extra > 0) {
            error = "invalid UTF-8 (truncated sequence)";
            return std::nullopt;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(in[i + k]);
            if ((c & 0xC0) != 0x80) {
                error = "invalid UTF-8";
                return std::nullopt;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800);
        if (overlong || (cp >= 0xD800 && cp <= 0xDFFF)) {
            error = "invalid UTF-8";
            return std::nullopt;
        }
        out.push_back(static_cast<char16_t>(cp));
        i += extra + 1;
    }
    return out;
}

// Returns what is wrong with the record, or an empty string when it is well formed.
std::string checkRecord(const std::u16string& record)
{
    if (record.size() < 2 || record.back() != u' ' || record[record.size() - 2] != Separator)
        return "the record must end with '>' and one blank (was the final blank stripped?)";
    const std::u16string body = record.substr(0, record.size() - 1);
    std::vector<std::u16string> fields;
    std::u16string field;
    for (char16_t c : body) {
        if (c == Separator) {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    if (fields.size() != FieldCount)
        return "expected " + std::to_string(FieldCount) + " fields each closed by '>', found " +
               std::to_string(fields.size());
    for (int f = 0; f < FieldCount; ++f) {
        const std::u16string& text = fields[f];
        const std::string which = "field " + std::to_string(f) + " (" + FieldNames[f] + ")";
        if (text.empty())
            return which + " is empty";
        if (text.front() == u' ' || text.back() == u' ')
            return which + " begins or ends with a blank";
        for (char16_t c : text) {
            if (c == u'"')
                return which + " holds a double quote";
            if (c == u'\t')
                return which + " holds a tab";
            if (c < 0x20 || (c >= 0x7F && c < 0xA0))
                return which + " holds a control character";
        }
        if (text.size() > MaxFieldLength)
            return which + " is longer than " + std::to_string(MaxFieldLength) + " characters";
    }
    // A longer name would be listed cut short.
    if (fields[0].size() > size_t(table::ListNameLength))
        return "the name is longer than " + std::to_string(table::ListNameLength) + " characters";
    if (fields[6] != u"Maschile" && fields[6] != u"Femminile")
        return "field 6 (Sesso) must be Maschile or Femminile";
    return {};
}

// A u"" literal that holds exactly the record's code units, whatever the compiler's charset.
std::string literal(const std::u16string& record)
{
    std::string out = "u\"";
    char buf[8];
    for (char16_t c : record) {
        if (c == u'\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_record_texts NAMES_TXT OUTPUT_CPP\n";
        return 2;
    }
    const std::string inPath = argv[1];
    std::ifstream in(inPath, std::ios::binary);
    if (!in) {
        std::cerr << inPath << ": cannot be read\n";
        return 1;
    }
    std::vector<std::u16string> records;
    std::string line;
    int lineNo = 0;
    int errors = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string error;
        if (!line.empty() && line.back() == '\r') {
            error = "carriage return at the end of the line (the file must use LF line ends)";
        } else if (auto record = decodeUtf8(line, error)) {
            error = checkRecord(*record);
            records.push_back(*record);
        }
        if (!error.empty()) {
            std::cerr << inPath << ":" << lineNo << ": error: " << error << "\n";
            ++errors;
        }
    }
    if (errors == 0 && records.size() != size_t(RecordCount)) {
        std::cerr << inPath << ":" << lineNo << ": error: expected " << RecordCount
                  << " records, found " << records.size() << "\n";
        ++errors;
    }
    if (errors > 0)
        return 1;

    std::ostringstream out;
    out << "// Generated by make_record_texts from names.txt: edit that file, not this one.\n"
           "#include \"RecordTexts.h\"\n\n"
           "namespace table {\n\n"
           "const std::array<std::u16string_view, RecordCount> RecordTexts = {\n";
    for (const auto& record : records)
        out << "    " << literal(record) << ",\n";
    out << "};\n\n} // namespace table\n";

    // Written only when it changes, so that an unchanged list rebuilds nothing.
    const std::string outPath = argv[2];
    std::ifstream old(outPath, std::ios::binary);
    std::ostringstream oldText;
    oldText << old.rdbuf();
    if (oldText.str() != out.str()) {
        std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file) {
            std::cerr << outPath << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
