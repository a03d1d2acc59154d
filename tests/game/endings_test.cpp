// The screens after play, as whole games reach them: game over with the name entry and the
// new-game answer, level complete with its bonuses, and after the last level the final screen,
// the ranking in its colours and the end screen.
#include <gtest/gtest.h>

#include "game_runs.h"

namespace {

using game_runs::row;
using game_runs::rows;
using game_runs::score_file_of;
using game_runs::with_stored_ranking;

// --- Game over ---------------------------------------------------------------------------------

headless::Scenario& die_with(headless::Scenario& run, GameState& s, float score)
{
    // The ranking files go into the run's folder before the game starts, and the death is staged
    // at the first picture of play. The callback runs later, inside run(), so score is captured by
    // value because die_with has returned by then. s is captured by reference and must outlive the
    // run.
    return staging::from_start(with_stored_ranking(run))
        .on_frame(game_runs::first_play_frame,
                  [&s, score](const Page&) { game_runs::stage_game_over(s, score); });
}

// No key is scripted, so the run stalls at the wait, and its last page is the game over screen as
// the player sees it.
TEST(GameOver, ScreenShowsTheScoreInThePlayColoursUntilAKey)
{
    GameState s;
    headless::Scenario run;
    const auto out = die_with(run, s, 400).run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::stalled);
    // The empty third row is part of the check: it shows that nothing is printed below the score
    // before a key arrives.
    EXPECT_EQ(rows(out.last_page, 1, 3),
              (std::vector<std::string>{"You have died!! GAME OVER :(", "SCORE: 400", ""}));
    EXPECT_EQ(headless::cell_at(out.last_page, 1, 1), (headless::Cell{'Y', 15, 120}));
    EXPECT_GT(out.auto_presentations, 0);
}

// The key that ended the wait is the name's first character.
TEST(GameOver, RanksTheScoreRewritesBothFilesAndEndsOnQ)
{
    GameState s;
    headless::Scenario run;
    // Without the sound files the music operations checked below can't be expected, so the test is
    // skipped rather than failed.
    if (!game_runs::copy_built_sounds(run)) GTEST_SKIP() << "the build made no sound files";
    // The input is used up in order: the key "B" ends the wait, "ob" completes the name to "Bob",
    // and "Q" answers the new-game question.
    die_with(run, s, 400).press_at_next_wait("B").type_at_next_line("ob\r").type_at_next_line("Q\r");
    const auto out = run.run([&] { game_main(s); });

    ASSERT_EQ(out.reason, headless::Reason::ended);
    EXPECT_EQ(out.exit_status, 0);
    // A tie goes below the score already stored: Bob's 400 lands under Bea's 400 and so takes
    // third place. The list keeps eight entries, so Hal with 10 drops off the end.
    EXPECT_EQ(rows(out.last_page, 1, 16),
              (std::vector<std::string>{"ENTER YOUR NAME? Bob", "THIRD PLACE", "Score Rankings",
                                        std::string(37, '='), "Ann: 500", "Bea: 400",
                                        "Bob: 400", "Cid: 300", "Dot: 200", "Eve: 100",
                                        "Fay: 50", "Gus: 20", std::string(38, '='),
                                        "Type Q to end game", "? Q", ""}));
    // score_file_of puts the three marked bytes in front of the scores, so this also fails if the
    // game overwrites the start of the file.
    EXPECT_EQ(run.read_file(score_file),
              score_file_of({500, 400, 400, 300, 200, 100, 50, 20}));
    EXPECT_EQ(run.read_file(name_file),
              fixtures::crlf_lines({"Ann", "Bea", "Bob", "Cid", "Dot", "Eve", "Fay", "Gus"}));
    // The stored 400 and the cleared score together fix the order: the score may be reset only
    // after it has been ranked.
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(game_runs::music_ops(out),
              (std::vector<std::string>{"loop background.ogg", "stop background.ogg",
                                        "play gameover.ogg"}));
    // Quitting here leaves no "stop gameover.ogg" in the list above; the close is the last sound
    // operation of the run.
    EXPECT_EQ(out.sounds.back().op, "close");
}

// One answer to the new-game question. The label becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores. typed leaves out the Enter, which the test
// appends.
struct AnswerCase {
    const char* label;
    std::string typed;
    bool ends;
};

class NewGameAnswer : public testing::TestWithParam<AnswerCase> {};

// Only "Q" byte for byte ends; anything else is a new game at level 1, past the title and the
// speed menu, on the speed chosen at start.
TEST_P(NewGameAnswer, EndsTheProgramOnlyOnUpperCaseQ)
{
    const AnswerCase& c = GetParam();
    GameState s;
    Page intro;
    headless::Scenario run;
    // Enter as the waiting key ends the name at once, so the next typed line reaches the new-game
    // question and not the name entry.
    die_with(run, s, 400)
        .press_at_next_wait("\r")
        .type_at_next_line(c.typed + "\r")
        .press_at_next_wait("")
        .on_frame(3, [&](const Page& page) { intro = page; })
        .stop_at_frame(3);
    const auto out = run.run([&] { game_main(s); });
    // When the program ends, frame 3 never comes: the frame count stays at 2 and intro is never
    // filled, so the checks on a new game must not run.
    if (c.ends) {
        EXPECT_EQ(out.reason, headless::Reason::ended);
        EXPECT_EQ(out.frames, game_runs::first_play_frame);
        return;
    }
    ASSERT_EQ(out.reason, headless::Reason::stopped);
    EXPECT_EQ(s.answer_text, c.typed);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.score, 0);
    // The staged death starts from an energy of 1, so 78 here shows that the new game refilled it.
    EXPECT_EQ(s.energy, 78);
    EXPECT_EQ(s.polls_per_frame, 200);
    EXPECT_EQ(row(intro, 5), "LEVEL 1");
}

// Each refused answer rules out a looser comparison: "q" one that ignores case, the two with a
// blank one that trims, "QUIT" one that looks at the first character alone, and "" one that takes
// a bare Enter as a yes.
INSTANTIATE_TEST_SUITE_P(Answers, NewGameAnswer,
                         testing::Values(AnswerCase{"upper_q", "Q", true},
                                         AnswerCase{"lower_q", "q", false},
                                         AnswerCase{"empty", "", false},
                                         AnswerCase{"q_and_blank", "Q ", false},
                                         AnswerCase{"blank_and_q", " Q", false},
                                         AnswerCase{"word", "QUIT", false}),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             return info.param.label;
                         });

TEST(GameOver, NewGameStopsTheGameOverSoundAndRestartsTheMusic)
{
    GameState s;
    headless::Scenario run;
    if (!game_runs::copy_built_sounds(run)) GTEST_SKIP() << "the build made no sound files";
    // A score of 0 is below the lowest stored one, 10, so this run earns no place. Frame 3 is the
    // new game's intro, by which time the music must be looping again.
    die_with(run, s, 0).press_at_next_wait("\r").type_at_next_line("q\r").stop_at_frame(3);
    const auto out = run.run([&] { game_main(s); });
    // Unlike the ending on Q, a new game has to stop the game over sound first, or it would run on
    // under the background loop.
    EXPECT_EQ(game_runs::music_ops(out),
              (std::vector<std::string>{"loop background.ogg", "stop background.ogg",
                                        "play gameover.ogg", "stop gameover.ogg",
                                        "loop background.ogg"}));
}

// --- Level complete ----------------------------------------------------------------------------

struct BonusCase {
    const char* label;
    float energy;
    float time_bonus;
    std::vector<std::string> rows; // below the message, the score row last
    float score_after;             // from 1000
};

// Each case sets energy, time bonus and score on the frame in which the door is reached, so
// earlier play can't disturb the sums.
class LevelComplete : public testing::TestWithParam<BonusCase> {};

// Frame 3 is the screen as the answer's Enter presents it; frame 4 the next level's intro.
TEST_P(LevelComplete, AddsTheTimeBonusAndThePerfectBonusOnlyAtEnergy30)
{
    const BonusCase& c = GetParam();
    GameState s;
    Page screen, next_intro;
    headless::Scenario run;
    staging::from_start(run)
        .on_frame(game_runs::first_play_frame,
                  [&](const Page&) {
                      // stage_home_door sets just the room and the position. The level is left as
                      // the start made it, 1, which is why 2 is expected afterwards.
                      game_runs::stage_home_door(s);
                      s.energy = c.energy;
                      s.time_bonus = c.time_bonus;
                      s.score = 1000;
                  })
        .type_at_next_line("\r")
        .press_at_next_wait("")
        .on_frame(3, [&](const Page& page) { screen = page; })
        .on_frame(4, [&](const Page& page) { next_intro = page; })
        .stop_at_frame(4);
    run.run([&] { game_main(s); });

    // The expected screen is two fixed rows, the case's own rows, the answer prompt and an empty
    // row. For "perfect" that makes 2 + 3 + 2 = 7 rows, and a bonus row too many or too few shifts
    // the rest and fails.
    std::vector<std::string> expected = {"You made it home!! Going to next level!", ":)"};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    expected.push_back("?");
    expected.push_back("");
    EXPECT_EQ(rows(screen, 1, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(headless::cell_at(screen, 1, 1), (headless::Cell{'Y', 15, 120}));
    // For "perfect" the sum is 1000 + 2400 + 157500 = 160900; for "one_below" it is 1000 + 2400 =
    // 3400. These are whole numbers that a float holds exactly, so comparing with == is sound.
    EXPECT_EQ(s.score, c.score_after);
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(row(next_intro, 5), "LEVEL 2");
}

// Energies 29 and 31 sit on both sides of 30, and 78 is far above it, so a comparison with >= or
// <= in place of equality would fail. A time bonus of 0 still prints its row.
INSTANTIATE_TEST_SUITE_P(
    Bonuses, LevelComplete,
    testing::Values(
        BonusCase{"perfect", 30, 2400,
                  {"TIME EARN BONUS: 2400", "PERFECT!!: 157500", "SCORE: 160900"}, 160900},
        BonusCase{"one_below", 29, 2400, {"TIME EARN BONUS: 2400", "SCORE: 3400"}, 3400},
        BonusCase{"one_above", 31, 2400, {"TIME EARN BONUS: 2400", "SCORE: 3400"}, 3400},
        BonusCase{"full_energy", 78, 300000, {"TIME EARN BONUS: 300000", "SCORE: 301000"}, 301000},
        BonusCase{"no_time_left", 78, 0, {"TIME EARN BONUS: 0", "SCORE: 1000"}, 1000}),
    [](const testing::TestParamInfo<BonusCase>& info) { return info.param.label; });

// Reaching the door stops the background loop before the win sound plays, and the next level stops
// the win sound before the loop starts again. Stopping at frame 4 leaves room for both changes.
TEST(LevelCompleteSounds, WinSoundPlaysUntilTheNextLevelStarts)
{
    GameState s;
    headless::Scenario run;
    if (!game_runs::copy_built_sounds(run)) GTEST_SKIP() << "the build made no sound files";
    staging::from_start(run)
        .on_frame(game_runs::first_play_frame, [&](const Page&) { game_runs::stage_home_door(s); })
        .type_at_next_line("\r")
        .stop_at_frame(4);
    const auto out = run.run([&] { game_main(s); });
    EXPECT_EQ(game_runs::music_ops(out),
              (std::vector<std::string>{"loop background.ogg", "stop background.ogg",
                                        "play win.ogg", "stop win.ogg", "loop background.ogg"}));
}

// --- After the last level ----------------------------------------------------------------------

// Level complete on `level` with a score of 250, which wins the fourth place.
headless::Scenario& complete_last_level(headless::Scenario& run, GameState& s, float level)
{
    // 250 lies between the stored 300 and 200. The level is overwritten during play, so the run
    // needs no earlier levels, and the door then meets the value given here.
    return staging::from_start(with_stored_ranking(run))
        .on_frame(game_runs::first_play_frame, [&s, level](const Page&) {
            game_runs::stage_home_door(s);
            s.level = level;
            s.score = 250;
        });
}

// The parameter is a float because it is assigned straight to the state's level.
class LastLevel : public testing::TestWithParam<float> {};

// No bonus on this way: the screen shows the score as play left it.
TEST_P(LastLevel, LeadsToTheFinalScreenWhiteOnLightCyan)
{
    GameState s;
    headless::Scenario run;
    // With no input scripted, the run stalls on the final screen, before the name entry replaces
    // it.
    const auto out = complete_last_level(run, s, GetParam()).run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::stalled);
    EXPECT_EQ(rows(out.last_page, 1, 4),
              (std::vector<std::string>{"The demons are gone!! The town is saved!", " :)",
                                        "SCORE: 250", ""}));
    EXPECT_EQ(headless::cell_at(out.last_page, 1, 1), (headless::Cell{'T', 15, 11}));
    // A cell far from the text shows that the light cyan fills the page and isn't just behind the
    // letters. A blank has no letter pixels, so both its colours read as the background's.
    EXPECT_EQ(headless::cell_at(out.last_page, 20, 20), (headless::Cell{' ', 11, 11}));
    EXPECT_EQ(s.score, 250);
}

INSTANTIATE_TEST_SUITE_P(Levels, LastLevel, testing::Values(8.0f, 9.0f),
                         [](const testing::TestParamInfo<float>& info) {
                             // The cast turns 8.0f into "level_8"; to_string on the float itself
                             // would give "8.000000", and a dot isn't allowed in a test name.
                             return "level_" + std::to_string(static_cast<int>(info.param));
                         });

TEST(FinalScreen, RankingSaysFourthAndHasNoQuitLine)
{
    GameState s;
    headless::Scenario run;
    // The two inputs cover the name alone, "Z" and then "ed", so the run stalls at the ranking's
    // prompt with the whole list still on the page.
    complete_last_level(run, s, 8).press_at_next_wait("Z").type_at_next_line("ed\r");
    const auto out = run.run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::stalled); // at the answer after the ranking
    // The ranking after the final screen differs from the one after a game over: the place isn't
    // in capitals and "?" follows the closing rule directly, which leaves 15 rows where the other
    // has 16.
    EXPECT_EQ(rows(out.last_page, 1, 15),
              (std::vector<std::string>{"ENTER YOUR NAME? Zed", "Fourth place", "Score Rankings",
                                        std::string(37, '='), "Ann: 500", "Bea: 400",
                                        "Cid: 300", "Zed: 250", "Dot: 200", "Eve: 100",
                                        "Fay: 50", "Gus: 20", std::string(38, '='), "?", ""}));
    // Row 2, column 1 is the F of "Fourth place", so the ranking keeps the final screen's colours.
    EXPECT_EQ(headless::cell_at(out.last_page, 2, 1), (headless::Cell{'F', 15, 11}));
}

TEST(FinalScreen, EndScreenEndsTheProgramWithTheMusicStillOn)
{
    GameState s;
    headless::Scenario run;
    if (!game_runs::copy_built_sounds(run)) GTEST_SKIP() << "the build made no sound files";
    // The four inputs answer in order the final screen's key wait, the rest of the name, the
    // prompt under the ranking and the prompt of the end screen.
    complete_last_level(run, s, 8)
        .press_at_next_wait("Z")
        .type_at_next_line("ed\r")
        .type_at_next_line("\r")
        .type_at_next_line("\r");
    const auto out = run.run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::ended);
    EXPECT_EQ(out.exit_status, 0);
    EXPECT_EQ(rows(out.last_page, 1, 5),
              (std::vector<std::string>{"THE END", "", "Game created by: Vasket", "?", ""}));
    EXPECT_EQ(headless::cell_at(out.last_page, 1, 1), (headless::Cell{'T', 15, 11}));
    EXPECT_EQ(headless::cell_at(out.last_page, 2, 1), (headless::Cell{' ', 11, 11}));
    EXPECT_EQ(run.read_file(score_file),
              score_file_of({500, 400, 300, 250, 200, 100, 50, 20}));
    // Neither the win sound nor the end music gets a stop: theend.ogg starts looping after
    // win.ogg, and the close at program end is what finishes them.
    EXPECT_EQ(game_runs::music_ops(out),
              (std::vector<std::string>{"loop background.ogg", "stop background.ogg",
                                        "play win.ogg", "loop theend.ogg"}));
    EXPECT_EQ(out.sounds.back().op, "close");
}

} // namespace
