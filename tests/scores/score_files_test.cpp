// The game's score-file procedures over small fixture files: what they read, the boxes they
// show, and the bytes both files hold afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "headless.h"
#include "runtime.h"
#include "score_files.h"
#include "score_fixtures.h"

using namespace fixtures;

namespace {

// Drives the score and name file procedures through a throwaway folder and checks them by bytes,
// values and boxes. A test writes its fixture files into a scenario, calls the procedures inside
// one run, and compares results once the run has returned. Values that a later step would
// overwrite are copied out inside the run. Where the ranking procedures are used, they go in a
// fixed order: open, read, optionally write scores back, then rewrite the names, with one table
// carrying the data between them. The constants stand above the case tables because those copy
// them during start-up, which goes from top to bottom.
const std::vector<std::string> eight_names = {"Ann", "Bob", "Cid", "Dot",
                                              "Eve", "Fay", "Gus", "Hal"};
// Also the form in which the rewrite leaves these eight names, so it serves both as input and as
// expected output.
const std::string complete_name_file = crlf_lines(eight_names);
const std::vector<float> eight_scores = {500, 400, 300, 200, 100, 50, 20, 10};
// Three leading bytes and eight four-byte floats make 35 bytes. Counted from 1, the score of place
// k starts at byte 4 * k: place 1 at byte 4, place 8 at byte 32.
const std::string complete_score_file =
    std::string(3, '\0') + float_bytes({500, 400, 300, 200, 100, 50, 20, 10});

// Names an earlier ranking read left in the table.
const std::vector<std::string> old_names = {"Old1", "Old2", "Old3", "Old4",
                                            "Old5", "Old6", "Old7", "Old8"};

const std::vector<std::string> eight_empty(8);
const std::vector<int> no_errors;

// The expected boxes when one error repeats: errors(62, 6) is six boxes of error 62. The box check
// compares count and order, so the number of times matters as much as the error.
std::vector<int> errors(int number, int times)
{
    // Parentheses pick the constructor that takes a count and a value; braces would ask for a list
    // of two elements.
    return std::vector<int>(static_cast<size_t>(times), number);
}

// Keeps an absent file apart from an empty one: without a value nothing is written, while an empty
// string still makes a file of no bytes.
void write_fixture(headless::Scenario& scenario, const char* file,
                   const std::optional<std::string>& bytes)
{
    if (bytes) scenario.write_file(file, *bytes);
}

// ---------------------------------------------------------------------------------------------
// The score file: ranking read, write-back from place p, rewrite
// ---------------------------------------------------------------------------------------------

struct ScoreFileCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* label;
    std::optional<std::string> score_file; // nothing: no such file
    // Compared with the whole table, so it needs all eight values, with 0 for places the file does
    // not reach.
    std::vector<float> scores_read;
    // Counted from 1; the places before it must keep the bytes they have in the file.
    int from_place;
    std::string after; // the score file after the write-back of 1001..1008 from the place
};

// A complete file whose first three bytes, never read or written, are not zero.
const std::string marked_complete =
    "\x01\x02\x03" + float_bytes({500, 400, 300, 200, 100, 50, 20, 10});

// 1234.567 with only its two low bytes in the file.
const std::string cut_value = float_bytes(1234.567f).substr(0, 2);

// ThirteenBytes holds the 3 leading bytes, two whole scores and 2 bytes of a third, whose missing
// high bytes read as zero. Writing from place 5 starts at byte 20, so the 13 bytes present are
// followed by 6 zeros and then 16 bytes of scores, 35 in all. In FortyBytes the 5 bytes after
// place 8 must survive, so the write-back may not cut the file.
const ScoreFileCase score_file_cases[] = {
    {"Missing", std::nullopt, std::vector<float>(8), 1,
     std::string(3, '\0') + float_bytes({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008})},
    {"Empty", "", std::vector<float>(8), 1,
     std::string(3, '\0') + float_bytes({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008})},
    {"ThirteenBytes", "\xAA\xBB\xCC" + float_bytes({500, 400}) + cut_value,
     {500, 400, float_of(cut_value + std::string(2, '\0')), 0, 0, 0, 0, 0}, 5,
     "\xAA\xBB\xCC" + float_bytes({500, 400}) + cut_value + std::string(6, '\0') +
         float_bytes({1005, 1006, 1007, 1008})},
    {"CompleteWithMarkedHeader", marked_complete, eight_scores, 3,
     "\x01\x02\x03" + float_bytes({500, 400, 1003, 1004, 1005, 1006, 1007, 1008})},
    {"CompleteFromPlace8", marked_complete, eight_scores, 8,
     "\x01\x02\x03" + float_bytes({500, 400, 300, 200, 100, 50, 20, 1008})},
    {"FortyBytes", marked_complete + "TAIL!", eight_scores, 1,
     "\x01\x02\x03" + float_bytes({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}) + "TAIL!"},
};

class ScoreFileTest : public ::testing::TestWithParam<ScoreFileCase> {};

TEST_P(ScoreFileTest, ReadsTheEightValuesAndWritesBackOnlyFromThePlace)
{
    const ScoreFileCase& c = GetParam();
    headless::Scenario scenario;
    scenario.write_file(name_file, complete_name_file);
    write_fixture(scenario, score_file, c.score_file);
    Ranking ranking;
    std::vector<float> scores_read;
    const headless::Outcome outcome = scenario.run([&] {
        open_ranking_files();
        read_ranking(ranking.table());
        // Copied now because the next step replaces all eight scores in the table.
        scores_read = ranking.scores();
        // Changes the places before from_place too, so a write-back that starts too early shows
        // up: from place 3 the file must still hold 500 and 400, although the table holds 1001 and
        // 1002.
        for (int k = 1; k <= ranking_places; ++k) ranking.rank_score(k) = 1000.0f + k;
        write_back_scores(ranking.table(), c.from_place);
        // Has to follow the write-back, which needs the score file still open; this step closes
        // both files.
        rewrite_name_file(ranking.table());
    });
    EXPECT_EQ(scores_read, c.scores_read);
    // Holds for the missing, empty and cut score files as well: a short score read gives zeros
    // without a box, unlike a name read past the end.
    expect_error_boxes(outcome.boxes, no_errors);
    EXPECT_EQ(scenario.read_file(score_file), c.after);
    EXPECT_EQ(scenario.read_file(name_file), complete_name_file);
}

INSTANTIATE_TEST_SUITE_P(Each, ScoreFileTest, ::testing::ValuesIn(score_file_cases),
                         [](const auto& info) { return info.param.label; });

// ---------------------------------------------------------------------------------------------
// The name file: ranking read and rewrite
// ---------------------------------------------------------------------------------------------

struct NameFileCase {
    const char* label;
    std::optional<std::string> name_file; // nothing: no such file
    std::vector<std::string> names_read;
    // One 62 for each field read past the end: two names in the file leave six reads without data,
    // hence errors(62, 6).
    std::vector<int> errors;
    std::string after; // the name file after the rewrite
};

// A comma outside quotes ends a field as a line end does, so "Ann,Bob" fills two places and Ivy
// becomes a ninth field that is not read. Text between a closing quote and the next comma is
// dropped. The rewrite quotes the names that hold a comma or outer blanks, so Dot comes back bare.
// The literal after \x1a is split because the C of Cid is a hex digit and would join the escape.
const NameFileCase name_file_cases[] = {
    {"CrLfLines", complete_name_file, eight_names, no_errors, complete_name_file},
    {"LfLines", "Ann\nBob\nCid\nDot\nEve\nFay\nGus\nHal\n", eight_names, no_errors,
     complete_name_file},
    {"CrLines", "Ann\rBob\rCid\rDot\rEve\rFay\rGus\rHal\r", eight_names, no_errors,
     complete_name_file},
    {"LfCrLines", "Ann\n\rBob\n\rCid\n\rDot\n\rEve\n\rFay\n\rGus\n\rHal\n\r", eight_names,
     no_errors, complete_name_file},
    {"BlanksAroundNamesAndABlankLine",
     " \tAnn  \r\n  Bob\t\r\n \t \r\nDot\r\nEve\r\nFay\r\nGus\r\nHal\r\n",
     {"Ann", "Bob", "", "Dot", "Eve", "Fay", "Gus", "Hal"}, no_errors,
     crlf_lines({"Ann", "Bob", "", "Dot", "Eve", "Fay", "Gus", "Hal"})},
    {"CommaLineSplitsAndPushesTheEighthOut",
     "Ann,Bob\r\nCid\r\nDot\r\nEve\r\nFay\r\nGus\r\nHal\r\nIvy\r\n",
     eight_names, no_errors, complete_name_file},
    {"QuotedLines",
     "\"Ann, Bob\"\r\n\"  Cid  \"\r\n \"Dot\" dropped, also\r\nEve\r\nFay\r\nGus\r\nHal\r\nIvy\r\n",
     {"Ann, Bob", "  Cid  ", "Dot", "also", "Eve", "Fay", "Gus", "Hal"}, no_errors,
     crlf_lines({"\"Ann, Bob\"", "\"  Cid  \"", "Dot", "also", "Eve", "Fay", "Gus", "Hal"})},
    {"CtrlZEndsTheFile", "Ann\r\nBob\r\n\x1a" "Cid\r\nDot\r\nEve\r\nFay\r\nGus\r\nHal\r\n",
     {"Ann", "Bob", "", "", "", "", "", ""}, errors(62, 6),
     crlf_lines({"Ann", "Bob", "", "", "", "", "", ""})},
    {"OneNameWithoutLineEnd", "Ann", {"Ann", "", "", "", "", "", "", ""}, errors(62, 7),
     crlf_lines({"Ann", "", "", "", "", "", "", ""})},
    {"MoreThanEightNames", complete_name_file + "Ivy\r\nJon\r\n", eight_names, no_errors,
     complete_name_file},
    {"Empty", "", eight_empty, errors(62, 8), crlf_lines(eight_empty)},
};

class NameFileTest : public ::testing::TestWithParam<NameFileCase> {};

TEST_P(NameFileTest, ReadsEightFieldsAndRewritesEightLines)
{
    const NameFileCase& c = GetParam();
    headless::Scenario scenario;
    scenario.write_file(score_file, complete_score_file);
    write_fixture(scenario, name_file, c.name_file);
    Ranking ranking;
    // Makes a failed read visible: past the end of the file a name must become empty, not stay at,
    // say, Old3.
    ranking.set_names(old_names);
    std::vector<std::string> names_read;
    const headless::Outcome outcome = scenario.run([&] {
        open_ranking_files();
        read_ranking(ranking.table());
        names_read = ranking.names();
        rewrite_name_file(ranking.table());
    });
    EXPECT_EQ(names_read, c.names_read);
    EXPECT_EQ(ranking.scores(), eight_scores);
    expect_error_boxes(outcome.boxes, c.errors);
    EXPECT_EQ(scenario.read_file(name_file), c.after);
    EXPECT_EQ(scenario.read_file(score_file), complete_score_file);
}

INSTANTIATE_TEST_SUITE_P(Each, NameFileTest, ::testing::ValuesIn(name_file_cases),
                         [](const auto& info) { return info.param.label; });

// Without a name file the names keep what the last ranking left; the rewrite makes the file.
TEST(NameFileMissing, Reports53ThenEight52sKeepsTheNamesAndTheRewriteMakesTheFile)
{
    headless::Scenario scenario;
    scenario.write_file(score_file, complete_score_file);
    Ranking ranking;
    ranking.set_names(old_names);
    const headless::Outcome outcome = scenario.run([&] {
        open_ranking_files();
        read_ranking(ranking.table());
        // Checked before the rewrite, so that it shows what the failed reads alone did to the
        // table.
        EXPECT_EQ(ranking.names(), old_names);
        EXPECT_EQ(ranking.scores(), eight_scores);
        rewrite_name_file(ranking.table());
    });
    // The failed open gives the single 53; the number then has no open file behind it, so the
    // eight name reads give a 52 each.
    std::vector<int> expected = {53};
    const std::vector<int> bad_numbers = errors(52, 8);
    expected.insert(expected.end(), bad_numbers.begin(), bad_numbers.end());
    expect_error_boxes(outcome.boxes, expected);
    EXPECT_EQ(scenario.read_file(name_file), crlf_lines(old_names));
}

// ---------------------------------------------------------------------------------------------
// When the files are open
// ---------------------------------------------------------------------------------------------

// The game's name prompt runs between the two halves of the ranking read: by then the score
// file exists and the name file is open, so removing it from the folder changes nothing.
TEST(RankingRead, OpensBothFilesBeforeTheNamePrompt)
{
    headless::Scenario scenario;
    scenario.write_file(name_file, complete_name_file);
    Ranking ranking;
    const headless::Outcome outcome = scenario.run([&] {
        open_ranking_files();
        // No score file was written for this test, so finding one here shows that opening creates
        // it.
        EXPECT_TRUE(std::filesystem::exists(score_file));
        // Reading the names by path after this would find no file; the eight names can only come
        // through the handle opened earlier.
        std::filesystem::remove(name_file);
        read_ranking(ranking.table());
    });
    EXPECT_EQ(ranking.names(), eight_names);
    expect_error_boxes(outcome.boxes, no_errors);
}

// A step on a file that is not open reports error 52, which shows where each procedure leaves
// the files: the start-up read closes both; the ranking read closes the name file after the
// reads and keeps the score file open for the write-back; the rewrite closes both.
struct FileSpanCase {
    const char* label;
    // Runs in the same run as the probes that follow, so the probes meet the files just as these
    // procedures left them.
    std::function<void(const ScoreTable&)> procedures;
    std::vector<int> probe_errors; // of: read score 1, read a name, write a line
};

// Two errors instead of three after the ranking read mean that the score probe succeeded and only
// the two name probes failed.
const FileSpanCase file_span_cases[] = {
    {"AfterStartUpRead",
     [](const ScoreTable&) {
         float high_score = 0;
         std::string high_score_name;
         start_up_read(score_file, name_file, high_score, high_score_name);
     },
     errors(52, 3)},
    {"AfterRankingRead",
     [](const ScoreTable& table) {
         open_ranking_files();
         read_ranking(table);
     },
     errors(52, 2)},
    {"AfterRewrite",
     [](const ScoreTable& table) {
         open_ranking_files();
         read_ranking(table);
         rewrite_name_file(table);
     },
     errors(52, 3)},
};

class FileSpanTest : public ::testing::TestWithParam<FileSpanCase> {};

TEST_P(FileSpanTest, LeavesOpenOnlyWhatTheNextProcedureNeeds)
{
    headless::Scenario scenario;
    scenario.write_file(score_file, complete_score_file).write_file(name_file, complete_name_file);
    Ranking ranking;
    const headless::Outcome outcome = scenario.run([&] {
        GetParam().procedures(ranking.table());
        float value = 0;
        std::string text;
        // Byte 4, counted from 1, is where the score of place 1 begins, just after the three
        // leading bytes.
        file_read_at(score_file_number, 4, value);
        file_read_field(name_file_number, text);
        file_write_line(name_file_number, text);
    });
    expect_error_boxes(outcome.boxes, GetParam().probe_errors);
    EXPECT_EQ(scenario.read_file(score_file), complete_score_file);
}

INSTANTIATE_TEST_SUITE_P(Each, FileSpanTest, ::testing::ValuesIn(file_span_cases),
                         [](const auto& info) { return info.param.label; });

// ---------------------------------------------------------------------------------------------
// The start-up read
// ---------------------------------------------------------------------------------------------

struct StartUpCase {
    const char* label;
    std::optional<std::string> score_file;
    std::optional<std::string> name_file;
    float high_score;
    std::string high_score_name;
    std::vector<int> errors;
    std::string score_file_after;
    std::string name_file_after;
};

// Only three scores, with the best one in place 2, so a read that looked for the maximum would
// give 500 instead of 10.
const std::string unsorted_score_file = std::string(3, '\0') + float_bytes({10, 500, 300});

// A missing name file is created empty here, so the name read reports 62, not the 53 of the
// ranking read. In CreatesAMissingNameFile the score file has 5 bytes, and the 2 bytes of its only
// score are filled up with zeros.
const StartUpCase start_up_cases[] = {
    {"FirstRunCreatesBothFilesEmpty", std::nullopt, std::nullopt, 0, "", {62}, "", ""},
    {"TakesPlace1EvenWhenItIsNotTheBest", unsorted_score_file, "Ann,Bob\r\nCid\r\n", 10, "Ann",
     no_errors, unsorted_score_file, "Ann,Bob\r\nCid\r\n"},
    {"CreatesAMissingNameFile", "\x01\x02\x03" + cut_value, std::nullopt,
     float_of(cut_value + std::string(2, '\0')), "", {62}, "\x01\x02\x03" + cut_value, ""},
    {"QuotedFirstName", complete_score_file, "  \"Zed, Jr.\" rest\r\nAnn\r\n", 500, "Zed, Jr.",
     no_errors, complete_score_file, "  \"Zed, Jr.\" rest\r\nAnn\r\n"},
};

class StartUpReadTest : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpReadTest, ReadsTheFirstEntryAndWritesNothing)
{
    const StartUpCase& c = GetParam();
    headless::Scenario scenario;
    write_fixture(scenario, score_file, c.score_file);
    write_fixture(scenario, name_file, c.name_file);
    // Neither this nor the name below is an expected result, so an output left untouched fails the
    // test; on a first run they must become 0 and empty.
    float high_score = -1;
    std::string high_score_name = "before";
    const headless::Outcome outcome =
        scenario.run([&] { start_up_read(score_file, name_file, high_score, high_score_name); });
    EXPECT_EQ(high_score, c.high_score);
    EXPECT_EQ(high_score_name, c.high_score_name);
    expect_error_boxes(outcome.boxes, c.errors);
    // Stops the test before the byte checks if the read did not leave the file in place, which
    // matters for the cases that start without one.
    ASSERT_TRUE(scenario.file_exists(score_file));
    ASSERT_TRUE(scenario.file_exists(name_file));
    // The same bytes as before, or none for a file just created: a line such as "Ann,Bob" stays
    // one line, where the ranking rewrite would split it.
    EXPECT_EQ(scenario.read_file(score_file), c.score_file_after);
    EXPECT_EQ(scenario.read_file(name_file), c.name_file_after);
}

INSTANTIATE_TEST_SUITE_P(Each, StartUpReadTest, ::testing::ValuesIn(start_up_cases),
                         [](const auto& info) { return info.param.label; });

} // namespace
