// Names through the name file and back: a name typed at the line editor or read from a name
// file, rewritten into the name file and read again at the next ranking read, must come back
// as it was and stay at its place. Where the field rules cannot carry a name whole, it must
// still stay one name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "runtime.h"
#include "score_files.h"
#include "score_fixtures.h"

using namespace fixtures;

namespace {

constexpr int tested_place = 3;

// The name at the tested place among neighbours that show any shift.
std::vector<std::string> ranking_around(const std::string& name)
{
    std::vector<std::string> names = {"First", "Second", "", "Fourth",
                                      "Fifth", "Sixth", "Seventh", "Eighth"};
    names[tested_place - 1] = name;
    return names;
}

// Rewrites the name file with the name at the tested place and reads the ranking again.
std::vector<std::string> names_after_round_trip(Ranking& ranking)
{
    rewrite_name_file(ranking.table());
    open_ranking_files();
    read_ranking(ranking.table());
    file_close(score_file_number);
    return ranking.names();
}

std::string all_high_bytes()
{
    std::string bytes;
    for (int byte = 128; byte <= 255; ++byte) bytes.push_back(static_cast<char>(byte));
    return bytes;
}

struct TypedCase {
    const char* label;
    std::string keys;       // typed at the editor, Enter after them
    std::string typed_name; // what the editor gives
    std::string read_back;  // what the next ranking read gives
};

const std::string long_name = headless::repeat("Long name ", 30).substr(0, 255);
const std::string commas = std::string(254, ',');

const TypedCase typed_cases[] = {
    {"Plain", "Ann", "Ann", "Ann"},
    {"Empty", "", "", ""},
    {"CommaInQuotedEntry", "\"Smith, John", "Smith, John", "Smith, John"},
    {"QuotedEntryClosed", "\"a,b\" c", "a,b c", "a,b c"},
    {"QuotedEntryWithBlanksAround", "\"  spaced, out  ", "  spaced, out  ", "  spaced, out  "},
    {"BlanksAround", "  blanks around  ", "  blanks around  ", "  blanks around  "},
    {"OneBlank", " ", " ", " "},
    {"InnerQuote", "a\"b\"", "a\"b\"", "a\"b\""},
    {"Longest", headless::repeat("Long name ", 30), long_name, long_name},
    {"LongestCommas", "\"" + std::string(300, ','), commas, commas},
    {"HighBytes", all_high_bytes(), all_high_bytes(), all_high_bytes()},
    // The field rules keep no double quote in a field that keeps its blanks: such a name
    // loses its blanks (as every name did before), or, when a quote opens it after the
    // blanks, its quotes; it stays one name at its place either way.
    {"BlanksAroundAndInnerQuote", " a\"b ", " a\"b ", "a\"b"},
    {"BlankThenQuote", " \"abc", " \"abc", " abc"},
};

class TypedNameTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNameTest, ComesBackAtItsPlace)
{
    const TypedCase& c = GetParam();
    headless::Scenario scenario;
    scenario.type_at_next_line(c.keys + headless::enter);
    Ranking ranking;
    std::string typed;
    std::vector<std::string> read_back;
    const headless::Outcome outcome = scenario.run([&] {
        read_typed_line(typed);
        ranking.set_names(ranking_around(typed));
        read_back = names_after_round_trip(ranking);
    });
    EXPECT_EQ(typed, c.typed_name);
    EXPECT_EQ(read_back, ranking_around(c.read_back));
    expect_error_boxes(outcome.boxes, {});
}

INSTANTIATE_TEST_SUITE_P(Each, TypedNameTest, ::testing::ValuesIn(typed_cases),
                         [](const auto& info) { return info.param.label; });

// Names that only a hand-edited name file can hold.
struct HeldCase {
    const char* label;
    std::string name;
    std::string line; // its line in the name file, less CR LF
    std::string read_back;
};

const HeldCase held_cases[] = {
    {"TabsAround", "\tTabbed\t", "\"\tTabbed\t\"", "\tTabbed\t"},
    {"OpeningQuote", "\"abc", "\"abc\"", "abc"},
    {"QuoteAndComma", "a\"b,c", "\"ab,c\"", "ab,c"},
    {"OnlyBlanks", " \t ", "\" \t \"", " \t "},
    {"CrLfInside", "Ann\r\nLee", "\"Ann\r\nLee\"", "Ann\r\nLee"},
    {"LoneCrAndLf", "a\rb\nc", "\"a\rb\nc\"", "a\rb\nc"},
    {"TrailingCr", "Ann\r", "\"Ann\r\"", "Ann\r"},
    {"OnlyALineEnd", "\r\n", "\"\r\n\"", "\r\n"},
    {"LineEndAndBlanksAround", " a\nb\t", "\" a\nb\t\"", " a\nb\t"},
    // Read from a file, a name with a line end came from a quoted field and so holds no
    // double quote; only a name held otherwise has both, and loses its quotes.
    {"LineEndAndQuote", "a\"b\nc", "\"ab\nc\"", "ab\nc"},
};

class HeldNameTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldNameTest, IsWrittenSoThatItStaysOneName)
{
    const HeldCase& c = GetParam();
    headless::Scenario scenario;
    Ranking ranking;
    ranking.set_names(ranking_around(c.name));
    std::vector<std::string> read_back;
    const headless::Outcome outcome =
        scenario.run([&] { read_back = names_after_round_trip(ranking); });
    EXPECT_EQ(scenario.read_file(name_file), crlf_lines(ranking_around(c.line)));
    EXPECT_EQ(read_back, ranking_around(c.read_back));
    expect_error_boxes(outcome.boxes, {});
}

INSTANTIATE_TEST_SUITE_P(Each, HeldNameTest, ::testing::ValuesIn(held_cases),
                         [](const auto& info) { return info.param.label; });

// Names as a name file gives them, through the field rules.
struct FileCase {
    const char* label;
    std::string line; // its line in the name file, less CR LF
    std::string name; // what the ranking read gives
};

const FileCase file_cases[] = {
    {"QuotedCrLf", "\"Ann\r\nLee\"", "Ann\r\nLee"},
    {"QuotedLfCr", "\"Ann\n\rLee\"", "Ann\n\rLee"},
    {"QuotedLoneCrAndLf", "\"a\rb\nc\"", "a\rb\nc"},
    {"QuotedLineEndsAtTheEdges", "\"\r\nAnn\n\"", "\r\nAnn\n"},
    {"QuotedLineEndAndBlanksThenJunk", "  \" Ann\r\nLee \" dropped", " Ann\r\nLee "},
    {"QuotedBlanksAndComma", "\" Lee, Ann \"", " Lee, Ann "},
    {"InnerQuote", " a\"b\" ", "a\"b\""},
};

class FileNameTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileNameTest, ReadsBackUnchangedAtItsPlace)
{
    const FileCase& c = GetParam();
    headless::Scenario scenario;
    scenario.write_file(name_file, crlf_lines(ranking_around(c.line)));
    Ranking ranking;
    std::vector<std::string> first_read;
    std::vector<std::string> read_back;
    const headless::Outcome outcome = scenario.run([&] {
        open_ranking_files();
        read_ranking(ranking.table());
        first_read = ranking.names();
        read_back = names_after_round_trip(ranking);
    });
    EXPECT_EQ(first_read, ranking_around(c.name));
    EXPECT_EQ(read_back, ranking_around(c.name));
    expect_error_boxes(outcome.boxes, {});
}

INSTANTIATE_TEST_SUITE_P(Each, FileNameTest, ::testing::ValuesIn(file_cases),
                         [](const auto& info) { return info.param.label; });

} // namespace
