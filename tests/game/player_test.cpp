// The player figure: its shapes and gun line for each facing, the move step and the glide.
#include <algorithm>

#include <gtest/gtest.h>

#include "staging.h"

namespace {

using staging::picture;

constexpr float body = 35;
// Maps page colours to the letters of the expected pictures: the background is a dot, and 35 must
// stay equal to the body colour above, since the test paints the figure with it.
const std::map<int, char> figure_legend = {{120, '.'}, {35, 'B'}, {6, 'I'}, {0, 'G'}};

struct FigureCase {
    const char* name;
    // 1 is west, 2 east, 3 up and 4 down; for other values nothing is drawn.
    float facing;
    float has_gun;
    // Negative offsets start the picture left of or above the corner, to take in an empty margin
    // or a gun line that sticks out that way.
    int left, top; // of the pictured area, relative to the figure's corner
    std::vector<std::string> rows;
};

class FigureTest : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureTest, DrawsTheShapeAndGunLineOfItsFacing)
{
    const FigureCase& c = GetParam();
    GameState s = staging::bare_level();
    s.player_x = 100;
    s.player_y = 60;
    s.player_colour = body;
    s.facing = c.facing;
    s.has_gun = c.has_gun;
    const auto out = staging::on_play_page([&] { draw_player(s); });
    // The width comes from the first row, so all rows of a case must be equally long.
    const int width = static_cast<int>(c.rows.front().size());
    const int height = static_cast<int>(c.rows.size());
    EXPECT_EQ(picture(out.last_page, 100 + c.left, 60 + c.top, width, height, figure_legend), c.rows);
    int figure_pixels = 0;
    // Counts the expected pixels that are not background. The figure facing west without a gun has
    // 2 + 6 * 4 + 2 = 28, so 64000 - 28 pixels of the page must still be background, and a stray
    // pixel elsewhere breaks the sum.
    for (const std::string& row : c.rows) figure_pixels += static_cast<int>(row.size()) - static_cast<int>(std::count(row.begin(), row.end(), '.'));
    EXPECT_EQ(320 * 200 - headless::count_colour(out.last_page, staging::play_background), figure_pixels)
        << "nothing drawn outside the pictured area";
}

INSTANTIATE_TEST_SUITE_P(
    Facings, FigureTest,
    testing::Values(
        FigureCase{"west_without_gun", 1, 0, -1, -1,
                   {"......", "..BB..", ".BBBB.", ".BIIB.", ".IIII.", ".IIII.", ".BIIB.", ".BBBB.",
                    "..BB..", "......"}},
        FigureCase{"west_with_gun", 1, 1, -5, 0,
                   {"......BB.", ".....BBBB", ".....BIIB", ".....IIII", ".....IIII", ".....BIIB",
                    ".GGGGGGGB", "......BB."}},
        FigureCase{"east_with_gun", 2, 1, 0, 0,
                   {".BB.....", "BBGGGGG.", "BIIB....", "IIII....", "IIII....", "BIIB....",
                    "BBBB....", ".BB....."}},
        FigureCase{"up_without_gun", 3, 0, -1, -1,
                   {"..........", "..BBIIBB..", ".BBIIIIBB.", ".BBIIIIBB.", "..BBIIBB..",
                    ".........."}},
        FigureCase{"up_with_gun", 3, 1, 0, -5,
                   {"........", "......G.", "......G.", "......G.", "......G.", ".BBIIBG.",
                    "BBIIIIGB", "BBIIIIGB", ".BBIIBB."}},
        FigureCase{"down_with_gun", 4, 1, 0, 0,
                   {".BBIIBB.", "BBIIIIBB", "BGIIIIBB", ".GBIIBB.", ".G......", ".G......",
                    ".G......", "........"}},
        FigureCase{"no_facing", 0, 1, -5, -5, std::vector<std::string>(17, std::string(17, '.'))},
        FigureCase{"facing_out_of_range", 5, 1, -5, -5,
                   std::vector<std::string>(17, std::string(17, '.'))}),
    [](const testing::TestParamInfo<FigureCase>& info) { return info.param.name; });

TEST(MoveKeys, StepOnePixelEachWithoutBoots)
{
    struct Step {
        float facing;
        float dx, dy;
    };
    // Up, down, west and east in turn, each from the bare level's start at (250, 107).
    for (const Step step : {Step{3, 0, -1}, Step{4, 0, 1}, Step{1, -1, 0}, Step{2, 1, 0}}) {
        GameState s = staging::bare_level();
        // Starts with no facing, so the value found afterwards can only come from the key.
        s.facing = 0;
        move_key(s, step.facing);
        EXPECT_EQ(s.facing, step.facing);
        EXPECT_EQ(s.player_x, 250 + step.dx) << "facing " << step.facing;
        EXPECT_EQ(s.player_y, 107 + step.dy) << "facing " << step.facing;
        EXPECT_EQ(s.gliding, 0);
    }
}

TEST(MoveKeys, StartAGlideWithBootsWithoutMoving)
{
    GameState s = staging::bare_level();
    s.has_boots = 1;
    // A count as if a glide were under way; the key must neither restart it nor change it.
    s.glide_frames = 4;
    move_key(s, 4);
    EXPECT_EQ(s.facing, 4);
    EXPECT_EQ(s.gliding, 1);
    EXPECT_EQ(s.glide_frames, 4) << "a turn during a glide does not lengthen it";
    EXPECT_EQ(s.player_x, 250);
    EXPECT_EQ(s.player_y, 107);
}

// Keys read by the poll loop of frame 1 show at the head of frame 2.
TEST(MoveKeys, SeveralKeysInOneFrameMoveThatManyPixels)
{
    GameState s = staging::bare_level();
    float x_at_frame_2 = 0;
    headless::Scenario scenario;
    // The lower-case keys all act within one frame. The capitals include the letters for up and
    // west, so if they counted, y and the facing would change as well.
    scenario.press_at(1, 1, "ddd")
        .press_at(1, 10, "DWAX")
        .on_frame(2, [&](const Page&) { x_at_frame_2 = s.player_x; })
        .stop_at_frame(2);
    const auto out = staging::play(scenario, s);
    EXPECT_EQ(out.reason, headless::Reason::stopped);
    // Three keys at one pixel each: 250 + 3.
    EXPECT_EQ(x_at_frame_2, 253);
    EXPECT_EQ(s.player_y, 107) << "upper-case keys do not move the figure";
    EXPECT_EQ(s.facing, 2);
}

TEST(MoveKeys, InAGameTheFirstFramesKeysShowInTheSecond)
{
    // A new state taken through the game's own opening, where the tests above use a prepared bare
    // level. The result must be the same 253.
    GameState s;
    float x_at_frame_2 = 0;
    headless::Scenario scenario;
    staging::from_start(scenario)
        .press_at(1, 1, "ddd")
        .on_frame(2, [&](const Page&) { x_at_frame_2 = s.player_x; })
        .stop_at_frame(2);
    const auto out = scenario.run([&] { game_main(s); });
    EXPECT_EQ(out.reason, headless::Reason::stopped);
    EXPECT_EQ(x_at_frame_2, 253);
    EXPECT_EQ(s.facing, 2);
}

// Positions at the head of each frame, so frame n shows the glide steps of frames before it.
struct Track {
    // One entry a frame in each list, so index i belongs to frame i + 1.
    std::vector<float> x, y, gliding;
};

Track glide(const std::vector<std::pair<int, std::string>>& keys, int frames)
{
    GameState s = staging::bare_level();
    Track track;
    headless::Scenario scenario;
    // Each key is queued for its own frame, and the run ends at the head of the last frame asked
    // for, which is still recorded.
    for (const auto& [frame, key] : keys) scenario.press_at(frame, 1, key);
    scenario
        .on_frame([&](int frame, const Page&) {
            // The boots are given at the head of frame 1, before a key of that frame or a later
            // one is read, so the first move key already starts a glide.
            if (frame == 1) s.has_boots = 1;
            track.x.push_back(s.player_x);
            track.y.push_back(s.player_y);
            track.gliding.push_back(s.gliding);
        })
        .stop_at_frame(frames);
    staging::play(scenario, s);
    return track;
}

TEST(Glide, MovesNinePixelsOverTheNineFramesAfterTheKey)
{
    const Track track = glide({{2, "d"}}, 14);
    // Heads of frames 1..14; the key is read in frame 2, steps come in frames 3..11.
    const std::vector<float> expected_x = {250, 250, 250, 251, 252, 253, 254, 255,
                                           256, 257, 258, 259, 259, 259};
    // The nine steps take x from 250 to 259, and the three equal values at the end show that it
    // then rests.
    EXPECT_EQ(track.x, expected_x);
    EXPECT_EQ(track.gliding.at(11), 1) << "still gliding after frame 11's step";
    EXPECT_EQ(track.gliding.at(12), 0) << "frame 12 ends the glide without a step";
}

TEST(Glide, IsSteeredByAKeyDuringIt)
{
    // The second key is read in frame 6, after the steps of frames 3 to 6 have gone east. Frames 7
    // to 11 go up, from 107 to 102, so the turn keeps the total at nine steps.
    const Track track = glide({{2, "d"}, {6, "w"}}, 14);
    EXPECT_EQ(track.x.back(), 254) << "four pixels east";
    EXPECT_EQ(track.y.back(), 102) << "then five up";
    EXPECT_EQ(track.gliding.back(), 0);
}

TEST(Glide, KeyRepeatsDuringAGlideOnlySteerIt)
{
    std::vector<std::pair<int, std::string>> keys;
    // A key in every frame, as when it is held down.
    for (int frame = 2; frame <= 24; ++frame) keys.emplace_back(frame, "a");
    const Track track = glide(keys, 24);
    // Index i is the head of frame i + 1.
    EXPECT_EQ(track.x.at(11), 241) << "frames 3..11 glide";
    EXPECT_EQ(track.x.at(12), 241) << "frame 12 rests";
    EXPECT_EQ(track.x.at(13), 240) << "frame 12's key starts the next glide";
    // The second glide steps in frames 13 to 21, so the head of frame 23 shows 241 - 9 = 232.
    EXPECT_EQ(track.x.at(22), 232) << "nine pixels in every ten frames";
}

// One frame of a glide east from x; what frame 1 drew and left, seen at the head of frame 2.
struct GlideFrame {
    uint8_t at_x, at_x_plus_4; // row y + 1 of the drawn figure, all body where it was drawn
    float x_after, room_after;
};

// Sets the glide going directly instead of through a key, so that the step already falls in frame
// 1.
GlideFrame one_glide_frame(float x)
{
    GameState s = staging::bare_level();
    s.has_boots = 1;
    s.gliding = 1;
    s.facing = 2;
    s.player_x = x;
    // Zeroed first, so if frame 2 is never reached the colour check fails instead of reading
    // leftover values.
    GlideFrame seen{};
    headless::Scenario scenario;
    scenario
        .on_frame(2,
                  [&](const Page& page) {
                      // Taken from the starting x, not from the state, which has moved on by the
                      // time frame 2 begins.
                      const int left = static_cast<int>(x);
                      seen = {page.at(left, 108), page.at(left + 4, 108), s.player_x, s.room};
                  })
        .stop_at_frame(2);
    staging::play(scenario, s);
    return seen;
}

// The glide step comes after the figure and before the room change in the frame.
TEST(Glide, TheFigureShowsThePlaceBeforeTheStepAndTheRoomChangeSeesTheOneAfter)
{
    // The row looked at is four pixels wide: drawn from 100 it covers 100 to 103 and leaves 104
    // free, while drawn from 101 it would cover 104.
    const GlideFrame on_page = one_glide_frame(100);
    EXPECT_EQ(on_page.at_x, 35) << "drawn from x 100";
    EXPECT_NE(on_page.at_x_plus_4, 35) << "not from x 101";
    EXPECT_EQ(on_page.x_after, 101);

    // The step makes x 355, and the room change of the same frame then puts the figure at -12 in
    // room 4.
    const GlideFrame at_the_edge = one_glide_frame(354);
    EXPECT_EQ(at_the_edge.x_after, -12) << "the glide took it past the east edge";
    EXPECT_EQ(at_the_edge.room_after, 4);
}

} // namespace
