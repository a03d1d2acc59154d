// The HUD: its text rows and how the status text flows, the gauges and the clock.
#include <gtest/gtest.h>

#include "staging.h"

namespace {

using headless::row_text;
using staging::picture;

// Fills a text up to the 40 columns of a screen row, the form in which row_text returns it. The
// text must not be longer than 40: the unsigned difference would wrap round to a huge count and
// the string constructor would throw.
std::string padded(const std::string& text) { return text + std::string(40 - text.size(), ' '); }

struct StatusCase {
    // Becomes part of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    float elapsed_time, score, high_score;
    const char* high_score_name;
    float has_spell_book, has_boots;
    // Written without trailing blanks, as the test pads them; an empty string means a blank row.
    const char* rows[3]; // text rows 2 to 4
};

// Needs no set-up of its own; it only ties the cases to the test.
class StatusTextTest : public testing::TestWithParam<StatusCase> {};

// An item that doesn't fit in the rest of the 40 columns moves whole to the next row. After 35
// columns "Anna:" still fits and ends in column 40, while "Bartholo:" would need 44 and goes down
// a row. The 45-letter name is longer than any row, so it starts on a fresh one and is broken
// after 40 letters. The number keeps its leading blank even at the start of a row.
TEST_P(StatusTextTest, FlowsOverAsManyRowsAsItsItemsNeed)
{
    const StatusCase& c = GetParam();
    GameState s = staging::bare_level();
    s.elapsed_time = c.elapsed_time;
    s.score = c.score;
    s.high_score = c.high_score;
    s.high_score_name = c.high_score_name;
    s.has_spell_book = c.has_spell_book;
    s.has_boots = c.has_boots;
    const auto out = staging::on_play_page([&] { hud_text_rows(s); });
    EXPECT_EQ(row_text(out.last_page, 1), padded("          |      | "));
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(row_text(out.last_page, row), padded(c.rows[row - 2])) << "text row " << row;
    // The longest layouts end in row 4, so row 5 must stay blank in every case.
    EXPECT_EQ(row_text(out.last_page, 5), padded(""));
    // Ten blanks come first in row 1, so column 11 holds the first bar. Its colours are checked
    // because row_text compares characters only.
    const headless::Cell bar = headless::cell_at(out.last_page, 1, 11);
    EXPECT_EQ(bar.foreground, 15);
    EXPECT_EQ(bar.background, staging::play_background);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StatusTextTest,
    testing::Values(
        StatusCase{"one_row", 0, 0, 0, "", 0, 0, {"TIME: 0 |SCORE: 0 |HIGH SCORE|: 0", "", ""}},
        StatusCase{"name_ends_in_the_last_column",
                   12,
                   12345,
                   1234567,
                   "Anna",
                   1,
                   0,
                   {"TIME: 12 |SCORE: 12345 |HIGH SCORE|Anna:", " 1234567 (GOT SBOOK)", ""}},
        StatusCase{"three_rows",
                   7,
                   123456,
                   7654321,
                   "Bartholo",
                   1,
                   1,
                   {"TIME: 7 |SCORE: 123456 |HIGH SCORE|", "Bartholo: 7654321 (GOT SBOOK)",
                    "(GOT SP BOOTS)"}},
        StatusCase{"name_longer_than_a_row",
                   0,
                   0,
                   0,
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs",
                   0,
                   0,
                   {"TIME: 0 |SCORE: 0 |HIGH SCORE|", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn",
                    "opqrs: 0"}}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST(Badges, FollowTheBookAndTheBoots)
{
    GameState s = staging::bare_level();
    s.has_spell_book = 1;
    // A badge left over from earlier, while the boots aren't held. Drawing the rows sets both
    // badge texts afresh from the flags, so this one must be emptied and the book's must appear.
    s.hud_boots_text = "(GOT SP BOOTS)";
    staging::on_play_page([&] { hud_text_rows(s); });
    EXPECT_EQ(s.hud_book_text, "(GOT SBOOK)");
    EXPECT_EQ(s.hud_boots_text, "");
}

// --- Gauges ---------------------------------------------------------------------------------

const std::map<int, char> gauge_legend = {{120, '.'}, {15, 'W'}, {2, 'o'}, {0, 'k'}, {4, 'r'}};

// Draws the gauges alone on a play page. The three values are passed together so that a test can
// hold two gauges fixed while it varies the third.
Page gauges_for(float holy_crosses, float grenades, float energy)
{
    GameState s = staging::bare_level();
    s.holy_crosses = holy_crosses;
    s.grenades = grenades;
    s.energy = energy;
    return staging::on_play_page([&] { hud_gauges(s); }).last_page;
}

struct MarksCase {
    float crosses;
    std::vector<std::string> rows; // x 186..196, y 2..8
};

// Marks appear for exactly 1, 2 or 3 crosses. Any other value, such as 4 or 1.5, draws none at
// all, rather than the nearest number of marks.
TEST(Gauges, CrossMarksShowTheCrossesCarried)
{
    const std::vector<std::string> none(7, "...........");
    const MarksCase cases[] = {
        {0, none},
        {1, {"...........", ".W.........", "WWW........", ".W.........", ".W.........", ".W.........",
             "..........."}},
        {2, {"...........", ".W...W.....", "WWW.WWW....", ".W...W.....", ".W...W.....", ".W...W.....",
             "..........."}},
        {3, {"...........", ".W...W...W.", "WWW.WWW.WWW", ".W...W...W.", ".W...W...W.", ".W...W...W.",
             "..........."}},
        {4, none},
        {1.5f, none},
    };
    for (const MarksCase& c : cases) {
        const Page page = gauges_for(c.crosses, 0, 78);
        EXPECT_EQ(picture(page, 186, 2, 11, 7, gauge_legend), c.rows) << c.crosses << " crosses";
        // A mark has 7 pixels: an upright of 5 and one more on each side for the bar. Counting
        // over the whole page also shows that nothing was drawn outside the compared area.
        EXPECT_EQ(headless::count_colour(page, 15), 7 * (c.rows == none ? 0 : static_cast<int>(c.crosses)));
    }
}

// Dots fill eight columns of two, the upper dot before the lower. With 15 grenades there are 8
// upper dots and 7 lower ones, so the last column holds only its upper dot. A count of 16 is
// beyond the gauge and draws nothing.
TEST(Gauges, GrenadeDotsFillColumnsUpperDotFirst)
{
    struct DotsCase {
        float grenades;
        std::vector<std::string> rows; // x 101..117, y 2..6
    };
    const std::vector<std::string> none(5, ".................");
    const DotsCase cases[] = {
        {0, none},
        {1, {".................", ".o...............", ".................", ".................",
             "................."}},
        {14, {".................", ".o.o.o.o.o.o.o...", ".................", ".o.o.o.o.o.o.o...",
              "................."}},
        {15, {".................", ".o.o.o.o.o.o.o.o.", ".................", ".o.o.o.o.o.o.o...",
              "................."}},
        {16, none},
    };
    for (const DotsCase& c : cases) {
        const Page page = gauges_for(0, c.grenades, 78);
        EXPECT_EQ(picture(page, 101, 2, 17, 5, gauge_legend), c.rows) << c.grenades << " grenades";
        // Each grenade is a single pixel, so the page-wide count equals the number carried
        // whenever the gauge is drawn.
        EXPECT_EQ(headless::count_colour(page, 2), c.rows == none ? 0 : static_cast<int>(c.grenades));
    }
}

// The bar starts at x 3 and includes the pixel at x 3 + energy, so it is one wider than the
// energy. Energy 40 gives 41 red pixels, x 3 to 43, and leaves 38 black; 78 fills all 79 up to x
// 81.
TEST(Gauges, EnergyBarIsRedUpToTheEnergyOverBlack)
{
    struct BarCase {
        float energy;
        int red_per_row;
    };
    for (const BarCase c : {BarCase{1, 2}, BarCase{40, 41}, BarCase{78, 79}}) {
        const Page page = gauges_for(0, 0, c.energy);
        for (int y = 3; y <= 6; ++y) {
            EXPECT_EQ(headless::count_colour(page, 4, 3, y, 3 + c.red_per_row - 1, y), c.red_per_row)
                << "energy " << c.energy << " row " << y;
            EXPECT_EQ(headless::count_colour(page, 0, 3, y, 81, y), 79 - c.red_per_row)
                << "energy " << c.energy << " row " << y;
        }
        // Four rows of 79 pixels. The total over the page would be higher if red or black had been
        // drawn anywhere else.
        EXPECT_EQ(headless::count_colour(page, 4) + headless::count_colour(page, 0), 4 * 79)
            << "nothing outside x 3..81, y 3..6";
    }
}

// --- Clock ----------------------------------------------------------------------------------

TEST(Clock, TicksEveryFiveHundredFrames)
{
    GameState s = staging::bare_level();
    s.clock_frames = 0;
    // 499 steps change only the frame count. The next one makes the tick, which adds 1 to the
    // time, takes 300 off the bonus and starts the count again from 0, so the second tick needs
    // another full 500.
    for (int frame = 1; frame <= 499; ++frame) clock_step(s);
    EXPECT_EQ(s.elapsed_time, 0);
    EXPECT_EQ(s.clock_frames, 499);
    clock_step(s);
    EXPECT_EQ(s.elapsed_time, 1);
    EXPECT_EQ(s.clock_frames, 0);
    EXPECT_EQ(s.time_bonus, 300000 - 300);
    for (int frame = 1; frame <= 500; ++frame) clock_step(s);
    EXPECT_EQ(s.elapsed_time, 2);
}

// A frame's status text shows the time before that frame's clock stage; the page handed over
// at the head of frame n is the one frame n - 1 drew.
TEST(Clock, TheFirstTickOfAGameShowsAFrameLater)
{
    GameState s;
    std::vector<std::string> time_rows;
    float elapsed_at_501 = 0;
    float bonus_at_501 = 0;
    headless::Scenario scenario;
    staging::from_start(scenario)
        .on_frame([&](int frame, const Page& page) {
            // The state is sampled together with the page, to show that at frame 501 the time is
            // already 1 while the page still says 0.
            if (frame == 501) {
                elapsed_at_501 = s.elapsed_time;
                bonus_at_501 = s.time_bonus;
            }
            if (frame >= 501) time_rows.push_back(row_text(page, 2));
        })
        .stop_at_frame(502);
    scenario.run([&] { game_main(s); });
    EXPECT_EQ(elapsed_at_501, 1);
    EXPECT_EQ(bonus_at_501, 300000 - 300);
    // Must hold before the rows are indexed: one page each from frames 501 and 502.
    ASSERT_EQ(time_rows.size(), 2u);
    EXPECT_EQ(time_rows[0], padded("TIME: 0 |SCORE: 0 |HIGH SCORE|: 0"));
    EXPECT_EQ(time_rows[1], padded("TIME: 1 |SCORE: 0 |HIGH SCORE|: 0"));
}

// A tick takes 300 only if that much is left. From 300 it reaches 0 exactly, while 299 stays at
// 299: it is neither cut to 0 nor taken below it.
TEST(Clock, TimeBonusStopsAtZero)
{
    struct BonusCase {
        float before, after;
    };
    for (const BonusCase c : {BonusCase{600, 300}, BonusCase{300, 0}, BonusCase{0, 0},
                              BonusCase{299, 299}}) {
        GameState s = staging::bare_level();
        // One frame short of a tick, so that a single step is enough to cause it.
        s.clock_frames = 499;
        s.elapsed_time = 999;
        s.time_bonus = c.before;
        clock_step(s);
        EXPECT_EQ(s.time_bonus, c.after) << "from " << c.before;
        EXPECT_EQ(s.elapsed_time, 1000) << "the time counts on";
    }
}

} // namespace
