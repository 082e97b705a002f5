// SPDX-FileCopyrightText: 2026 The Virabel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The build step that turns names.txt into constants must refuse every line that breaks the
// record format, naming the file and the line.

#include "RecordFormat.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// A well-formed record that fills every line except the one under test. The blank at its end
// belongs to the format, and some cases below break the record just by cutting or adding to that
// end.
const std::string Good = "Ugo>Nome medievale>Poco diffuso>Dal germanico HUG = 'mente'>San Ugo "
                         "di Grenoble>01 Aprile>Maschile> ";

// What one run of the tool left: the status as pclose() gives it, which is a wait status and not
// the bare exit code, so the tests compare it only with 0, and the text of both output streams.
struct ToolRun
{
    int status;
    std::string output;
};

class RecordTextsTool : public ::testing::Test
{
protected:
    // The test's name is part of the path, so the tests of one run do not write into each other's
    // directory.
    fs::path dir =
        fs::temp_directory_path() /
        ("record-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Writes a list of as many records as the table holds, the given one at line `line`, and runs
    // the tool on it.
    ToolRun runWith(const std::string& record, int line = 5, int count = table::RecordCount)
    {
        // A test may call this repeatedly: each call writes the list anew.
        const fs::path input = dir / "names.txt";
        {
            // Binary mode writes the bytes as given, which the case with a carriage return needs.
            // The inner block closes the stream, so the whole list is on disk before the tool
            // reads it.
            std::ofstream out(input, std::ios::binary);
            for (int i = 1; i <= count; ++i)
                out << (i == line ? record : Good) << "\n";
        }
        // Error messages join the normal output, since popen() reads only that stream.
        const std::string command = std::string(MAKE_RECORD_TEXTS) + " " + input.string() + " " +
                                    (dir / "out.cpp").string() + " 2>&1";
        ToolRun run{0, {}};
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 512> buffer{};
        // Reads to the end before pclose() waits for the tool. A line of more than 511 characters
        // comes in pieces, which are joined again here.
        while (fgets(buffer.data(), buffer.size(), pipe))
            run.output += buffer.data();
        run.status = pclose(pipe);
        return run;
    }
};

TEST_F(RecordTextsTool, AcceptsAWellFormedListAndKeepsEveryCharacter)
{
    const ToolRun run = runWith("Noe'>Nome biblico>Raro>Dall'ebraico NOAH = 'riposo'>L'arca, «il "
                                "diluvio» e un \\r>10 Novembre>Maschile> ");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dir / "out.cpp");
    const std::string generated((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(generated.find("u\"Noe'>Nome biblico>Raro>Dall'ebraico NOAH = 'riposo'>L'arca, "
                             "\\u00ABil diluvio\\u00BB e un \\\\r>10 Novembre>Maschile> \""),
              std::string::npos);
}

// A name as long as a listed name may be is listed whole, so the tool takes it.
TEST_F(RecordTextsTool, AcceptsANameOfThirtyCharacters)
{
    // Thirty is the last length accepted; the refusal cases below try 31.
    const ToolRun run = runWith(std::string(30, 'U') + ">Nome medievale>Poco diffuso>Dal "
                                                       "germanico>San Ugo>01 Aprile>Maschile> ");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(RecordTextsTool, RefusesLinesThatBreakTheFormat)
{
    // Each record is paired with a part of the message it must cause. Field numbers in the
    // messages start at 0, so Provenienza is field 1. The byte C3 opens a two-byte sequence that
    // '>' cannot finish, and F0 9F 98 80 is valid UTF-8 for one character above U+FFFF.
    const std::pair<std::string, std::string> cases[] = {
        {Good.substr(0, Good.size() - 1), "final blank stripped"},
        {Good + " ", "must end with '>' and one blank"},
        {"Ugo>Nome medievale>Poco diffuso>San Ugo>01 Aprile>Maschile> ", "found 6"},
        {"Ugo>Nome medievale>Poco diffuso>Dal germanico>San>Ugo>01 Aprile>Maschile> ", "found 8"},
        {"Ugo>>Poco diffuso>Dal germanico>San Ugo>01 Aprile>Maschile> ",
         "field 1 (Provenienza) is empty"},
        {"Ugo>Nome medievale>Poco diffuso >Dal germanico>San Ugo>01 Aprile>Maschile> ",
         "field 2 (Diffusione) begins or ends with a blank"},
        {"Ugo>Nome medievale>Poco diffuso>Dal germanico>San Ugo>01 Aprile> Maschile> ",
         "field 6 (Sesso) begins or ends with a blank"},
        {"Ugo>Nome medievale>Poco diffuso>Dal \"germanico\">San Ugo>01 Aprile>Maschile> ",
         "double quote"},
        {"Ugo>Nome medievale>Poco diffuso>Dal\tgermanico>San Ugo>01 Aprile>Maschile> ", "tab"},
        {Good + "\r", "carriage return"},
        {"Ugo>Nome medievale>Poco diffuso>Dal germanico \xC3>San Ugo>01 Aprile>Maschile> ",
         "invalid UTF-8"},
        {"Ugo>Nome medievale>Poco diffuso>Dal germanico \xF0\x9F\x98\x80>San Ugo>01 "
         "Aprile>Maschile> ",
         "outside U+0000 to U+FFFF"},
        {"Ugo>Nome medievale>Poco diffuso>Dal germanico>" + std::string(256, 'x') +
             ">01 Aprile>Maschile> ",
         "field 4 (FamosoPer) is longer than 255"},
        {"Ugo>Nome medievale>Poco diffuso>Dal germanico>San Ugo>01 Aprile>maschile> ",
         "Maschile or Femminile"},
        {std::string(31, 'U') + ">Nome medievale>Poco diffuso>Dal germanico>San Ugo>01 "
                                "Aprile>Maschile> ",
         "the name is longer than 30 characters"},
    };
    for (const auto& [record, message] : cases) {
        const ToolRun run = runWith(record, 5);
        EXPECT_NE(run.status, 0) << message;
        EXPECT_NE(run.output.find("names.txt:5: error: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

TEST_F(RecordTextsTool, RefusesAListOfTheWrongLength)
{
    // One record too few and one too many, all well formed, so the count alone can cause the
    // refusal.
    for (int count : {table::RecordCount - 1, table::RecordCount + 1}) {
        const ToolRun run = runWith(Good, 1, count);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find("expected " + std::to_string(table::RecordCount) +
                                  " records, found " + std::to_string(count)),
                  std::string::npos)
            << run.output;
    }
}

} // namespace
