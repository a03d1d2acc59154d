// The name entry, the ranking insert and the ranking screen on their own, on a freshly cleared
// page, over the score files a run starts with.
#include <gtest/gtest.h>

#include "game_runs.h"

namespace {

using game_runs::row;
using game_runs::rows;
using game_runs::score_file_of;
using game_runs::stored_names;
using game_runs::stored_scores;

// What one run leaves behind: how it ended, with its last page, and the raw bytes of both files,
// so that a test can hold the screen and the files against the same run.
struct Ranked {
    headless::Outcome out;
    std::string score_file_bytes;
    std::string name_file_bytes;
};

// The ranking after a game that ended with `score`, the name typed after the key that ended
// the wait before it.
Ranked rank(GameState& s, float score, RankingPath path, headless::Scenario run,
            const std::string& typed = "Kim\r")
{
    // The score is put straight into the state, so no level is played and the run goes directly to
    // the name entry.
    s.score = score;
    // The line has to be queued before the run starts, because the name entry reads it during the
    // run; its \r is the Enter that finishes the line.
    run.type_at_next_line(typed);
    // The braces fix the order: initializers in a braced list are evaluated from left to right, so
    // both files are read only after the run has finished. Arguments of an ordinary call would
    // have no such order.
    Ranked ranked{run.run([&] {
                      set_screen_mode();
                      name_entry_and_ranking(s, path);
                  }),
                  run.read_file(score_file), run.read_file(name_file)};
    return ranked;
}

headless::Scenario stored_ranking()
{
    headless::Scenario run;
    game_runs::with_stored_ranking(run);
    return run;
}

struct InsertCase {
    const char* label;
    float score;
    RankingPath path;
    int place;           // 0: none won
    std::string message; // the row below the name prompt
};

// The stored ranking with Kim's score at `place`, the last entry dropped.
std::vector<std::string> names_with_kim_at(int place)
{
    std::vector<std::string> names = stored_names;
    if (place == 0) return names;
    // Places count from 1 and the vector from 0: place 3 inserts at index 2, the old third to
    // eighth names move down by one, and the ninth entry that results is dropped, so the length
    // stays eight.
    names.insert(names.begin() + place - 1, "Kim");
    names.pop_back();
    return names;
}

std::vector<float> scores_with(float score, int place)
{
    std::vector<float> scores = stored_scores;
    if (place == 0) return scores;
    // The shift has to match names_with_kim_at, so that equal indexes stay one entry. For 450 at
    // place 2 the list becomes 500, 450, 400, 300, 200, 100, 50, 20, and the old 10 is gone.
    scores.insert(scores.begin() + place - 1, score);
    scores.pop_back();
    return scores;
}

class RankingInsert : public testing::TestWithParam<InsertCase> {};

TEST_P(RankingInsert, PlacesTheScoreBelowEveryScoreItDoesNotBeat)
{
    const InsertCase& c = GetParam();
    GameState s;
    const Ranked ranked = rank(s, c.score, c.path, stored_ranking());
    ASSERT_EQ(ranked.out.reason, headless::Reason::ended);
    EXPECT_TRUE(ranked.out.boxes.empty());

    const std::vector<std::string> names = names_with_kim_at(c.place);
    const std::vector<float> scores = scores_with(c.score, c.place);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(s.rank_name(k), names[k - 1]) << "place " << k;
        EXPECT_EQ(s.rank_score(k), scores[k - 1]) << "place " << k;
    }
    // The files are compared byte for byte, also for place 0, where they must still hold the
    // stored ranking.
    EXPECT_EQ(ranked.score_file_bytes, score_file_of(scores));
    EXPECT_EQ(ranked.name_file_bytes, fixtures::crlf_lines(names));

    EXPECT_EQ(rows(ranked.out.last_page, 1, 2),
              (std::vector<std::string>{"ENTER YOUR NAME? Kim", c.message}));
}

// The scores probe the gaps of the stored ranking 500, 400, 300, 200, 100, 50, 20, 10. A tie does
// not win the place: 400 lands third and 10 wins nothing, while 10.5 is enough for the eighth. 250
// runs on both paths because the message for place 4 is spelled differently on each.
INSTANTIATE_TEST_SUITE_P(
    Places, RankingInsert,
    testing::Values(InsertCase{"first", 501, RankingPath::game_over, 1, "FIRST PLACE!!"},
                    InsertCase{"second", 450, RankingPath::game_over, 2, "SECOND PLACE!"},
                    InsertCase{"tie_goes_below", 400, RankingPath::game_over, 3, "THIRD PLACE"},
                    InsertCase{"forth_after_game_over", 250, RankingPath::game_over, 4,
                               "Forth place"},
                    InsertCase{"fourth_after_the_final", 250, RankingPath::final, 4,
                               "Fourth place"},
                    InsertCase{"fifth", 101, RankingPath::final, 5, "Fifth place"},
                    InsertCase{"sixth", 75, RankingPath::game_over, 6, "Sixth place"},
                    InsertCase{"seventh", 21, RankingPath::game_over, 7, "Seventh place"},
                    InsertCase{"eighth", 10.5f, RankingPath::game_over, 8, "Eighth place"},
                    InsertCase{"tie_with_the_last", 10, RankingPath::game_over, 0, "Score Rankings"},
                    InsertCase{"below_all", 0, RankingPath::final, 0, "Score Rankings"}),
    [](const testing::TestParamInfo<InsertCase>& info) { return info.param.label; });

std::vector<std::string> ranking_rows(const std::vector<std::string>& names,
                                      const std::vector<std::string>& numbers)
{
    // The line above the table has 37 signs and the one below it 38; the screen test compares
    // whole rows, so the lengths must not be made equal here.
    std::vector<std::string> lines = {"Score Rankings", std::string(37, '=')};
    for (size_t k = 0; k < names.size(); ++k) lines.push_back(names[k] + ":" + numbers[k]);
    lines.push_back(std::string(38, '='));
    return lines;
}

struct ScreenCase {
    const char* label;
    RankingPath path;
    std::string last_line;
};

class RankingScreen : public testing::TestWithParam<ScreenCase> {};

// The paths print the same rows; only the game-over path asks to quit.
TEST_P(RankingScreen, ShowsEveryPlaceBelowTheNamePrompt)
{
    const ScreenCase& c = GetParam();
    GameState s;
    // 30 lies between the stored 50 and 20, so it takes place 7 and the last score, 10, drops off
    // the table.
    const Ranked ranked = rank(s, 30, c.path, stored_ranking());
    std::vector<std::string> expected = {"ENTER YOUR NAME? Kim", "Seventh place"};
    const std::vector<std::string> table =
        ranking_rows(names_with_kim_at(7), {" 500", " 400", " 300", " 200", " 100", " 50", " 30", " 20"});
    expected.insert(expected.end(), table.begin(), table.end());
    expected.push_back(c.last_line);
    // Prompt and message, eleven table rows and the last line make 14 rows; the empty fifteenth
    // checks that nothing is printed below them.
    expected.push_back("");
    EXPECT_EQ(rows(ranked.out.last_page, 1, 15), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RankingScreen,
    testing::Values(ScreenCase{"game_over", RankingPath::game_over, "Type Q to end game"},
                    ScreenCase{"final", RankingPath::final, ""}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.label; });

// Enter at once: the empty name is stored as an empty line and its row begins with the colon.
TEST(NameEntry, EmptyNameIsRankedAsAnEmptyLine)
{
    GameState s;
    headless::Scenario run;
    // No files are written beforehand, so the places start at 0 and a score of 5 is enough for the
    // first.
    const Ranked ranked = rank(s, 5, RankingPath::game_over, run, "\r");
    EXPECT_EQ(row(ranked.out.last_page, 1), "ENTER YOUR NAME?");
    EXPECT_EQ(row(ranked.out.last_page, 2), "FIRST PLACE!!");
    // Rows 1 to 4 hold the prompt, the message, the heading and its line, so place 1 is on row 5.
    EXPECT_EQ(row(ranked.out.last_page, 5), ": 5");
    EXPECT_EQ(row(ranked.out.last_page, 6), ": 0");
    EXPECT_EQ(ranked.name_file_bytes, fixtures::crlf_lines(std::vector<std::string>(8, "")));
}

struct FirstRunCase {
    const char* label;
    bool name_file_present; // as the start-up read leaves it: empty
    std::vector<int> errors;
};

class FirstRun : public testing::TestWithParam<FirstRunCase> {};

// A first score of 0 wins nothing: the score file stays empty and the names are written.
TEST_P(FirstRun, ReportsEachMissingNameAndLeavesEightLines)
{
    const FirstRunCase& c = GetParam();
    GameState s;
    headless::Scenario run;
    if (c.name_file_present) run.write_file(name_file, "");
    // The typed name must not reach the file: 0 only ties with the empty places, so all eight
    // lines stay empty.
    const Ranked ranked = rank(s, 0, RankingPath::game_over, run, "Kim\r");
    fixtures::expect_error_boxes(ranked.out.boxes, c.errors);
    EXPECT_TRUE(run.file_exists(score_file));
    EXPECT_EQ(ranked.score_file_bytes, "");
    EXPECT_EQ(ranked.name_file_bytes, fixtures::crlf_lines(std::vector<std::string>(8, "")));
    EXPECT_EQ(row(ranked.out.last_page, 2), "Score Rankings");
}

// An empty file gives one box for each of the eight names; a missing file gives one box more, a 53
// ahead of the eight 52s. The order of the list counts as well as its length.
INSTANTIATE_TEST_SUITE_P(
    Files, FirstRun,
    testing::Values(FirstRunCase{"empty_name_file", true, std::vector<int>(8, 62)},
                    FirstRunCase{"no_name_file", false,
                                 {53, 52, 52, 52, 52, 52, 52, 52, 52}}),
    [](const testing::TestParamInfo<FirstRunCase>& info) { return info.param.label; });

} // namespace
