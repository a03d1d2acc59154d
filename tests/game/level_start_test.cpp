// The level start: what it resets and what it leaves, the intro of each level, its colours,
// its wait and the music.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "game_runs.h"

namespace {

using game_runs::row;
using game_runs::rows;

// The level start alone on the game's page, its wait left to run out.
headless::Outcome run_level_start(GameState& s, headless::Scenario run = headless::Scenario())
{
    // Both calls run inside the scenario and in this order, as the level start draws on the page
    // that set_screen_mode prepares. The outcome it returns holds the last page, which the tests
    // below read for text and colours.
    return run.run([&] {
        set_screen_mode();
        level_start(s);
    });
}

// Floats go through the stream's default format of six significant digits, so 8.0f becomes "8" and
// 300000 stays "300000". A whole number of seven digits would turn into exponent form, such as
// "1e+06", so expected strings must be written as the stream prints them.
template <class T>
std::string as_text(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Chosen over the general template for an indexed family, whose elements are numbered from 1 to N.
// A comma follows each element, the last one included, so nine ones read "1,1,1,1,1,1,1,1,1,", as
// the reset table spells gem_present.
template <class T, int N>
std::string as_text(const Indexed<T, N>& family)
{
    std::string text;
    for (int k = 1; k <= N; ++k) text += as_text(family(k)) + ",";
    return text;
}

// Turns the state into text keyed by field name, so that two whole states can be compared at once
// and a mismatch names the field. The names must be unique: a second field of the same name would
// overwrite the first one's entry.
std::map<std::string, std::string> dump(GameState& s)
{
    std::map<std::string, std::string> fields;
    visit_fields(s, [&](const char* name, const auto& field) { fields[name] = as_text(field); });
    return fields;
}

// Every field non-zero, so that a field the level start sets shows as changed.
struct Fill {
    // The value 5 appears nowhere in the reset table below, so a listed field that the level start
    // failed to set would still read 5 and fail the comparison.
    void operator()(const char*, float& x) const { x = 5; }
    // An int32_t field keeps the value a new GameState gives it. It is still part of the dump, so
    // it too must come out of the level start as it went in.
    void operator()(const char*, int32_t&) const {}
    void operator()(const char*, std::string& text) const { text = "x"; }
    template <class T, int N>
    void operator()(const char* name, Indexed<T, N>& family) const
    {
        // Calls back into this struct for each element, and overload resolution picks the float,
        // integer or string version by the element's type.
        for (T& item : family.items) (*this)(name, item);
    }
};

// The expected state is a snapshot of the filled state with only the table's entries replaced. A
// field missing from the table must therefore keep its filled value, and one the level start newly
// changes has to be added here.
TEST(LevelStart, ResetsThePerLevelFieldsAndLeavesEveryOtherOne)
{
    GameState s;
    visit_fields(s, Fill{});
    // Set after the fill and before the snapshot. From level 1 the start leads to level 2, so the
    // table holds that level's figures: 3 demons, 2 hits, step period 11 and colour 53, the same
    // as the level_2 case further down.
    s.level = 1;
    std::map<std::string, std::string> expected = dump(s);
    const std::map<std::string, std::string> reset = {
        {"demon_step_counter", "0"}, {"room", "8"},
        {"energy", "78"},            {"player_x", "250"},
        {"player_y", "107"},         {"facing", "1"},
        {"gun_present", "1"},        {"grenade_pack_present", "1"},
        {"has_gun", "0"},            {"blessing_available", "1"},
        {"holy_crosses", "0"},       {"grenades", "0"},
        {"spell_book_present", "1"}, {"has_spell_book", "0"},
        {"boots_for_sale", "1"},     {"has_boots", "0"},
        {"time_bonus", "300000"},    {"elapsed_time", "0"},
        {"gem_present", "1,1,1,1,1,1,1,1,1,"},
        {"heart_present", "1"},      {"level", "2"},
        {"demon_count", "3"},        {"hits_to_kill", "2"},
        {"demon_step_period", "11"}, {"player_colour", "53"},
        {"background_colour", "120"},
    };
    // at() throws for a name that is not in the dump, so a misspelt or renamed field fails the
    // test instead of quietly adding an entry.
    for (const auto& [name, value] : reset) expected.at(name) = value;
    run_level_start(s);
    EXPECT_EQ(dump(s), expected);
}

struct IntroCase {
    const char* label;
    // The level number before the call. The level start adds one itself, so the case for level 1
    // holds 0.
    float level_before;
    // The text rows from the top of the page, compared letter for letter.
    std::vector<std::string> rows;
    float demon_count, hits_to_kill, demon_step_period, player_colour;
};

const std::vector<std::string> directions = {
    "HEAD WEST TO GO HOME", "HEAD EAST TO GO TO CHURCH", "HEAD EAST TO GO TO MAGIC TEMPLE"};

// Builds the expected rows in screen order: the three directions, the price lines with the title,
// then one blank row that checks nothing is printed right under the title. An early level gives 3
// + 1 + 1 + 1 = 6 rows, a late one 7.
std::vector<std::string> intro(const std::vector<std::string>& after_directions)
{
    std::vector<std::string> lines = directions;
    lines.insert(lines.end(), after_directions.begin(), after_directions.end());
    lines.push_back("");
    return lines;
}

// The early line belongs to levels 1 to 6, the late ones to levels 7 to 9. The extra late line
// moves the title from row 5 to row 6.
const std::vector<std::string> early = {"SPELL BOOK COST 100000 POINTS"};
const std::vector<std::string> late = {"SPPED BOOTS COST 400000 POINTS", "FREE SPELL BOOK"};

// Takes the lines by value, so the shared early and late lists stay as they are while each case
// appends its own title.
std::vector<std::string> with(std::vector<std::string> lines, const std::string& title)
{
    lines.push_back(title);
    return lines;
}

// It differs from each colour in the table of levels, so a level that wrongly kept the old colour,
// or a level 9 that set one, would show.
constexpr float colour_before = 77; // what level 9 leaves as it was

class LevelIntro : public testing::TestWithParam<IntroCase> {};

TEST_P(LevelIntro, ShowsTheLevelsLinesAndSetsItsValues)
{
    const IntroCase& c = GetParam();
    GameState s;
    s.level = c.level_before;
    s.player_colour = colour_before;
    const auto out = run_level_start(s);
    EXPECT_EQ(rows(out.last_page, 1, static_cast<int>(c.rows.size())), c.rows);
    // The first letter of "HEAD" is in colour 15 on background 0, because a fresh state has not
    // yet been given the play background.
    EXPECT_EQ(headless::cell_at(out.last_page, 1, 1), (headless::Cell{'H', 15, 0}));
    EXPECT_EQ(s.level, c.level_before + 1);
    EXPECT_EQ(s.demon_count, c.demon_count);
    EXPECT_EQ(s.hits_to_kill, c.hits_to_kill);
    EXPECT_EQ(s.demon_step_period, c.demon_step_period);
    EXPECT_EQ(s.player_colour, c.player_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelIntro,
    testing::Values(
        IntroCase{"level_1", 0, intro(with(early, "LEVEL 1")), 2, 2, 12, 35},
        IntroCase{"level_2", 1, intro(with(early, "LEVEL 2")), 3, 2, 11, 53},
        IntroCase{"level_3", 2, intro(with(early, "LEVEL 3")), 3, 2, 11, 40},
        IntroCase{"level_4", 3, intro(with(early, "LEVEL 4")), 4, 3, 10, 44},
        IntroCase{"level_5", 4, intro(with(early, "LEVEL 5")), 4, 3, 9, 15},
        IntroCase{"level_6", 5, intro(with(early, "LEVEL 6")), 5, 4, 9, 0},
        IntroCase{"level_7", 6, intro(with(late, "LEVEL 7")), 5, 4, 8, 49},
        IntroCase{"level_8", 7, intro(with(late, "LEVEL 8 FINAL LEVEL")), 6, 5, 8, 187},
        IntroCase{"level_9", 8, intro(with(late, "LEVEL 9 SPECIAL SECRET LEVEL!!!")), 6, 1, 16,
                  colour_before}),
    [](const testing::TestParamInfo<IntroCase>& info) { return info.param.label; });

// The star portal leads from level 7 to 9, so the secret level shows level 7's figure.
TEST(LevelStart, SecretLevelKeepsTheFigureColourOfLevelSeven)
{
    GameState s;
    // The start from 6 makes it level 7 and sets colour 49. Both starts use one state in one run,
    // so the second begins with the colour the first one left.
    s.level = 6;
    headless::Scenario().run([&] {
        set_screen_mode();
        level_start(s);
        // One less than the level wanted, since the start adds one: 8 becomes 9.
        s.level = 8;
        level_start(s);
    });
    EXPECT_EQ(s.level, 9);
    EXPECT_EQ(s.player_colour, 49);
}

struct BackgroundCase {
    const char* label;
    // What the state holds when the level start is called; the intro is expected to be drawn on
    // it.
    float background_before;
    uint8_t intro_background;
};

class IntroBackground : public testing::TestWithParam<BackgroundCase> {};

TEST_P(IntroBackground, IsTheBackgroundOfTheLevelBefore)
{
    const BackgroundCase& c = GetParam();
    GameState s;
    s.background_colour = c.background_before;
    const auto out = run_level_start(s);
    EXPECT_EQ(headless::cell_at(out.last_page, 1, 1).background, c.intro_background);
    // A cell well below the text, to show that the whole page has the colour and not just the
    // lettered rows. A blank cell reads back with its foreground equal to its background.
    EXPECT_EQ(headless::cell_at(out.last_page, 10, 20),
              (headless::Cell{' ', c.intro_background, c.intro_background}));
    // The play background ends up as 120 whichever colour the intro had, so the state must change
    // only after the intro has taken its colour from it.
    EXPECT_EQ(s.background_colour, 120);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, IntroBackground,
    testing::Values(BackgroundCase{"first_start_black", 0, 0},
                    BackgroundCase{"after_play", 120, 120},
                    BackgroundCase{"after_a_spell_white", 15, 15}),
    [](const testing::TestParamInfo<BackgroundCase>& info) { return info.param.label; });

struct WaitCase {
    const char* label;
    std::string key;
    double seconds;
};

class IntroWait : public testing::TestWithParam<WaitCase> {};

// The clock counts in steps of 1/18.2 second.
TEST_P(IntroWait, LastsSixSecondsOrUntilAKeyThatStaysQueued)
{
    const WaitCase& c = GetParam();
    GameState s;
    float start = 0, end = 0;
    std::string queued;
    headless::Scenario run;
    run.press_at_next_wait(c.key);
    run.run([&] {
        set_screen_mode();
        start = seconds_since_midnight();
        level_start(s);
        end = seconds_since_midnight();
        // Read after the level start has returned, to prove that the wait noticed the key without
        // taking it out of the queue.
        queued = read_key_nowait();
    });
    // One clock step is 1/18.2, about 0.055 seconds, so a tolerance of 0.06 allows the measured
    // time to be one step off but not two.
    EXPECT_NEAR(end - start, c.seconds, 0.06);
    EXPECT_EQ(queued, c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, IntroWait,
    testing::Values(WaitCase{"runs_out", "", 6.0}, WaitCase{"ended_by_a_key", "d", 0.0}),
    [](const testing::TestParamInfo<WaitCase>& info) { return info.param.label; });

struct EarlyKeyCase {
    const char* label;
    std::string key;
    float player_x;
};

class IntroKey : public testing::TestWithParam<EarlyKeyCase> {};

// The key that ends the intro is the first poll's; the reset took the boots and the book away.
TEST_P(IntroKey, ActsInTheFirstFrameAsAPlainKey)
{
    const EarlyKeyCase& c = GetParam();
    GameState s;
    // With boots a move key would start a glide, and with a book "e" could cast. Both are given
    // beforehand so that the test fails if the level start does not remove them before the first
    // poll.
    s.has_boots = 1;
    s.has_spell_book = 1;
    headless::Scenario run;
    // The two waits are answered in order: the first key goes to the one before the intro, the
    // second to the intro itself. The run stops at frame 3, late enough for the key polled in
    // frame 1 to have taken effect.
    run.press_at_next_wait("1").press_at_next_wait(c.key).stop_at_frame(3);
    const auto out = run.run([&] { game_main(s); });
    EXPECT_EQ(s.player_x, c.player_x);
    EXPECT_EQ(s.gliding, 0);
    EXPECT_EQ(s.spell_active, 0);
    // Neither key may set off a one-time sound, which a cast that leaves no trace in the state
    // could still do.
    for (const headless::SoundEvent& event : out.sounds) EXPECT_NE(event.op, "once") << event;
}

INSTANTIATE_TEST_SUITE_P(Keys, IntroKey,
                         testing::Values(EarlyKeyCase{"d_moves_one_pixel", "d", 251},
                                         EarlyKeyCase{"e_casts_nothing", "e", 250}),
                         [](const testing::TestParamInfo<EarlyKeyCase>& info) {
                             return info.param.label;
                         });

// Nothing stops the music on the way through the star portal: the level start restarts it.
TEST(LevelStart, SecretLevelRestartsTheMusicStillPlaying)
{
    GameState s;
    Page secret_intro;
    headless::Scenario run;
    if (!game_runs::copy_built_sounds(run)) GTEST_SKIP() << "the build made no sound files";
    staging::from_start(run)
        .on_frame(game_runs::first_play_frame,
                  [&](const Page&) {
                      // The state is placed by hand on the way into the portal, which spares
                      // playing seven levels. Level, room and position are set together at the
                      // head of one frame, so that frame sees them all.
                      s.level = 7;
                      s.room = -2;
                      s.player_x = 110;
                      s.player_y = 100;
                  })
        .type_at_next_line("\r")
        .press_at_next_wait("")
        .on_frame(4, [&](const Page& page) { secret_intro = page; })
        .stop_at_frame(4);
    const auto out = run.run([&] { game_main(s); });
    // Exactly two loop starts in a row: one from the first level start and one from the secret
    // level's.
    EXPECT_EQ(game_runs::music_ops(out),
              (std::vector<std::string>{"loop background.ogg", "loop background.ogg"}));
    // Row 6 follows three directions and the two late lines.
    EXPECT_EQ(row(secret_intro, 6), "LEVEL 9 SPECIAL SECRET LEVEL!!!");
}

} // namespace
