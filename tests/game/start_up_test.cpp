// Start-up: the title screen, the speed menu and the keys it takes, the long sounds, and the
// first pictures of the run.
#include <gtest/gtest.h>

#include "game_runs.h"

namespace {

using game_runs::row;
using game_runs::rows;

TEST(StartUp, TitleWaitsForAKeyOnTheGamesPage)
{
    GameState s;
    headless::Scenario run;
    const auto out = run.run([&] { game_main(s); }); // no key for the title: it waits on
    ASSERT_EQ(out.reason, headless::Reason::stalled);
    EXPECT_TRUE(out.fullscreen);
    EXPECT_EQ(out.last_page.width, 320);
    EXPECT_EQ(rows(out.last_page, 1, 3),
              (std::vector<std::string>{"BRINDLEMOOR", "PRESS ANY KEY TO PLAY GAME", ""}));
    EXPECT_EQ(headless::cell_at(out.last_page, 1, 1), (headless::Cell{'B', 15, 0}));
    EXPECT_EQ(s.score_file_name, "BMSAVEA.DAT");
    EXPECT_EQ(s.name_file_name, "BMSAVEB.DAT");
    EXPECT_EQ(out.frames, 0);
}

TEST(StartUp, SpeedMenuStaysAsPrintedWhileNoSpeedKeyComes)
{
    GameState s;
    headless::Scenario run;
    run.press_at_next_wait("x");
    const auto out = run.run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::stalled);
    EXPECT_EQ(rows(out.last_page, 1, 6),
              (std::vector<std::string>{"How fast is your computer?", "1 - Slow CPU",
                                        "2 - Average CPU", "3 - Fast CPU", "4 - Very Fast CPU",
                                        ""}));
    EXPECT_EQ(s.polls_per_frame, 0);
    EXPECT_EQ(s.last_key, "");
}

struct SpeedCase {
    const char* label;
    std::string before_start; // typed while the sounds load
    std::string at_title;     // pressed while the title waits
    float polls_per_frame;
};

class SpeedMenu : public testing::TestWithParam<SpeedCase> {};

// Reaching the level intro without another key shows that the menu passed without waiting.
TEST_P(SpeedMenu, TakesTheFirstSpeedKeyInTheQueue)
{
    const SpeedCase& c = GetParam();
    GameState s;
    headless::Scenario run;
    run.press_before_start(c.before_start).press_at_next_wait(c.at_title).stop_at_frame(1);
    const auto out = run.run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::stopped);
    EXPECT_EQ(s.polls_per_frame, c.polls_per_frame);
    EXPECT_EQ(s.level, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpeedMenu,
    testing::Values(SpeedCase{"slow", "", "1", 200}, SpeedCase{"average", "", "2", 1900},
                    SpeedCase{"fast_from_the_title_key", "", "3", 3000},
                    SpeedCase{"very_fast", "", "4", 6100},
                    SpeedCase{"typed_while_loading_wins", "2", "4", 1900},
                    SpeedCase{"other_keys_dropped", "", "AQ05\r\x1b" + headless::up + "3", 3000},
                    SpeedCase{"keys_before_start_dropped_too", "W9", "1", 200}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return info.param.label; });

// The speed loop reads the queue only up to its choice: a key behind it is left for play.
TEST(StartUp, KeyBehindTheSpeedChoiceReachesTheFirstPoll)
{
    GameState s;
    headless::Scenario run;
    run.press_at_next_wait("2d").press_at_next_wait("").stop_at_frame(2);
    run.run([&] { game_main(s); });
    EXPECT_EQ(s.polls_per_frame, 1900);
    EXPECT_EQ(s.player_x, 251);
}

struct FirstRunCase {
    const char* label;
    std::string at_title;
    std::vector<bool> answers;
    headless::Reason reason;
    int boxes;
    float level;
};

class FirstRunStartUp : public testing::TestWithParam<FirstRunCase> {};

// With no score files the best name is read from the empty name file just made: one box, and
// only once the speed is chosen. Yes goes on to level 1, No ends the program.
TEST_P(FirstRunStartUp, ReportsTheEmptyNameFileAfterTheSpeedMenu)
{
    const FirstRunCase& c = GetParam();
    GameState s;
    headless::Scenario run;
    run.press_at_next_wait(c.at_title).answer_boxes(c.answers).stop_at_frame(1);
    const auto out = run.run([&] { game_main(s); });
    EXPECT_EQ(out.reason, c.reason);
    ASSERT_EQ(out.boxes.size(), static_cast<size_t>(c.boxes));
    if (c.boxes > 0) {
        EXPECT_EQ(out.boxes[0].title, "Unhandled Error #62");
    }
    EXPECT_EQ(s.level, c.level);
    EXPECT_EQ(s.high_score_name, "");
    const bool read = c.boxes > 0; // both files are made by the read, none before it
    EXPECT_EQ(run.file_exists(score_file), read);
    EXPECT_EQ(run.file_exists(name_file), read);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FirstRunStartUp,
    testing::Values(FirstRunCase{"none_in_the_speed_menu", "x", {}, headless::Reason::stalled, 0, 0},
                    FirstRunCase{"yes_goes_on", "1", {true}, headless::Reason::stopped, 1, 1},
                    FirstRunCase{"no_ends", "1", {false}, headless::Reason::ended, 1, 0}),
    [](const testing::TestParamInfo<FirstRunCase>& info) { return info.param.label; });

TEST(StartUp, WithoutSoundFilesEveryLoadGivesNoSoundAndTheGamePlaysOnInSilence)
{
    GameState s;
    headless::Scenario run;
    staging::from_start(run)
        .on_frame(game_runs::first_play_frame, [&](const Page&) { game_runs::stage_home_door(s); })
        .type_at_next_line("\r")
        .press_at_next_wait("")
        .on_frame(6, [&](const Page&) { game_runs::stage_game_over(s, 10); })
        .press_at_next_wait("A")
        .type_at_next_line("\r")
        .type_at_next_line("Q\r");
    const auto out = run.run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::ended);
    EXPECT_EQ(out.exit_status, 0);
    ASSERT_GE(out.sounds.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(out.sounds[k].op, "load");
        EXPECT_EQ(out.sounds[k].file, game_runs::long_sounds[k]);
        EXPECT_EQ(out.sounds[k].handle, 0);
    }
    EXPECT_EQ(game_runs::music_ops(out), std::vector<std::string>{});
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(row(out.last_page, 2), "FIRST PLACE!!") << headless::page_text(out.last_page);
}

TEST(StartUp, BuiltSoundFilesLoadInOrderAndTheMusicStartsWithTheLevel)
{
    GameState s;
    headless::Scenario run;
    if (!game_runs::copy_built_sounds(run)) GTEST_SKIP() << "the build made no sound files";
    staging::from_start(run).stop_at_frame(1);
    const auto out = run.run([&] { game_main(s); });
    ASSERT_GE(out.sounds.size(), 5u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(out.sounds[k].op, "load");
        EXPECT_EQ(out.sounds[k].file, game_runs::long_sounds[k]);
        EXPECT_NE(out.sounds[k].handle, 0);
    }
    EXPECT_EQ(s.gameover_sound, out.sounds[0].handle);
    EXPECT_EQ(s.theend_music, out.sounds[1].handle);
    EXPECT_EQ(s.win_sound, out.sounds[2].handle);
    EXPECT_EQ(s.background_music, out.sounds[3].handle);
    EXPECT_EQ(out.sounds[4], (headless::SoundEvent{"loop", "background.ogg", s.background_music, 0}));
}

// The first frame clears in the colours the level start set (black at the first start); the
// play background reaches the text cells at once and the whole field one frame later.
TEST(StartUp, FirstPictureHasABlackFieldAndTheNextOnesThePlayBackground)
{
    GameState s;
    Page intro, first, second;
    headless::Scenario run;
    staging::from_start(run)
        .on_frame(1, [&](const Page& page) { intro = page; })
        .on_frame(2, [&](const Page& page) { first = page; })
        .on_frame(3, [&](const Page& page) { second = page; })
        .stop_at_frame(3);
    run.run([&] { game_main(s); });

    EXPECT_EQ(row(intro, 5), "LEVEL 1");
    EXPECT_EQ(headless::cell_at(intro, 5, 1), (headless::Cell{'L', 15, 0}));

    const int field = 320 * (200 - 16);
    EXPECT_GT(headless::count_colour(first, 0, 0, 16, 319, 199), field * 9 / 10);
    EXPECT_EQ(headless::cell_at(first, 2, 1), (headless::Cell{'T', 15, 120}));
    EXPECT_GT(headless::count_colour(second, 120, 0, 16, 319, 199), field * 9 / 10);
    EXPECT_EQ(headless::cell_at(second, 2, 1), (headless::Cell{'T', 15, 120}));
}

} // namespace
