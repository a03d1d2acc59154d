// Rooms: the buildings of each room, the blessing, the home door, the two houses with their
// interior, and the room change at the edges.
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "staging.h"

namespace {

using staging::picture;

// Every building of the rooms, as the frame calls them before the player figure and after it.
void draw_buildings(GameState& s)
{
    // Each call decides from the room, and some from the level, whether it draws, so all of them
    // can run for any room. The result of home_and_door is dropped here because only the drawing
    // matters.
    church(s);
    magic_temple(s);
    start_building(s);
    home_and_door(s);
    final_house_outside(s);
    empty_house_outside(s);
}

int drawn_pixels(const Page& page)
{
    // Everything not in the background colour counts as drawn. Since the whole page is counted, an
    // exact total also proves that nothing was drawn outside the area a test looks at.
    return 320 * 200 - headless::count_colour(page, staging::play_background);
}

// The house outline at rows 150..161, 'b' its colour and 'd' its door.
std::vector<std::string> house_rows(bool with_roof)
{
    // The full outline has 5 + 7 + 9 + 11 = 32 pixels in its top four rows and 8 x 9 = 72 below,
    // door included: 104. Without the roof the first three rows go, 21 pixels, which leaves 83.
    // HouseCase::pixels relies on these totals.
    std::vector<std::string> rows = {"...bbbbb...", "..bbbbbbb..", ".bbbbbbbbb.", "bbbbbbbbbbb"};
    if (!with_roof)
        for (int row = 0; row < 3; ++row) rows[row] = "...........";
    for (int row = 154; row <= 157; ++row) rows.push_back(".bbbbbbbbb.");
    for (int row = 158; row <= 161; ++row) rows.push_back(".bbbdddbbb.");
    return rows;
}

struct HouseCase {
    const char* name;
    float room, level;
    int x;
    int colour, door_colour;
    bool with_roof;
    int pixels; // everything drawn on the page, or -1 when the drawing has a circle
};

class HouseTest : public testing::TestWithParam<HouseCase> {};

TEST_P(HouseTest, IsDrawnInItsRoomOnly)
{
    const HouseCase& c = GetParam();
    GameState s = staging::bare_level();
    s.room = c.room;
    s.level = c.level;
    // The corner (0, 0) is outside every building's box, so neither the blessing nor a house entry
    // changes the state while the outline is checked.
    s.player_x = 0;
    s.player_y = 0;
    const auto out = staging::on_play_page([&] { draw_buildings(s); });
    const std::map<int, char> legend = {{120, '.'}, {c.colour, 'b'}, {c.door_colour, 'd'}};
    EXPECT_EQ(picture(out.last_page, c.x, 150, 11, 12, legend), house_rows(c.with_roof));
    if (c.pixels >= 0) {
        EXPECT_EQ(drawn_pixels(out.last_page), c.pixels);
    }
}

// The church adds the 15 pixels of its cross to the 104 of the house. The temple has a circle, so
// its total is not checked. The final house needs level 8; the houses in rooms 1 and 5 stand at x
// 50, the others at x 150.
INSTANTIATE_TEST_SUITE_P(
    Buildings, HouseTest,
    testing::Values(HouseCase{"church", 12, 1, 150, 15, 7, true, 104 + 15},
                    HouseCase{"magic_temple", 10, 1, 150, 0, 7, true, -1},
                    HouseCase{"home", 1, 1, 50, 6, 115, true, 104},
                    HouseCase{"final_house", 15, 8, 150, 6, 115, true, 104},
                    HouseCase{"empty_house", 5, 4, 50, 6, 115, false, 83}),
    [](const testing::TestParamInfo<HouseCase>& info) { return info.param.name; });

TEST(Buildings, ChurchCrossAndTempleSign)
{
    GameState s = staging::bare_level();
    s.room = 12;
    const auto church_page = staging::on_play_page([&] { church(s); }).last_page;
    const std::vector<std::string> cross = {".....WW....", ".....WW....", "...WWWWW...",
                                            ".....WW....", ".....WW....", ".....WW...."};
    EXPECT_EQ(picture(church_page, 150, 144, 11, 6, {{120, '.'}, {15, 'W'}}), cross);

    s.room = 10;
    const auto temple_page = staging::on_play_page([&] { magic_temple(s); }).last_page;
    // These eight points are the strokes of the sign, checked one by one because the circle around
    // them has the same colour.
    const std::pair<int, int> sign[] = {{154, 148}, {154, 147}, {155, 146}, {155, 145},
                                        {156, 147}, {156, 148}, {153, 147}, {157, 147}};
    for (const auto& [x, y] : sign) EXPECT_EQ(temple_page.at(x, y), 0) << x << "," << y;
    // All eight sign pixels lie inside this area and the house only begins at row 150, so a count
    // above 8 can only come from the circle.
    EXPECT_GT(headless::count_colour(temple_page, 0, 150, 140, 160, 149), 8) << "the circle";
}

TEST(Buildings, StartBuildingIsAWhiteL)
{
    GameState s = staging::bare_level();
    s.room = 8;
    const auto page = staging::on_play_page([&] { draw_buildings(s); }).last_page;
    // Both corners of the area are included: x 250 to 280 is 31 columns and y 100 to 105 is 6
    // rows. The leg below is 16 columns by 6 rows, and the total of 282 leaves no room for other
    // pixels.
    EXPECT_EQ(headless::count_colour(page, 15, 250, 100, 280, 105), 31 * 6);
    EXPECT_EQ(headless::count_colour(page, 15, 265, 106, 280, 111), 16 * 6);
    EXPECT_EQ(drawn_pixels(page), 31 * 6 + 16 * 6);
}

TEST(Buildings, OtherRoomsAreBare)
{
    struct Bare {
        float room, level;
    };
    // Room 15 is the final house's room, but on level 9 it must stay empty. The others have no
    // building, including the rooms numbered 0 and below.
    for (const Bare b : {Bare{15, 9}, Bare{3, 1}, Bare{0, 8}, Bare{-2, 7}, Bare{13, 2}}) {
        GameState s = staging::bare_level();
        s.room = b.room;
        s.level = b.level;
        const auto page = staging::on_play_page([&] { draw_buildings(s); }).last_page;
        EXPECT_EQ(drawn_pixels(page), 0) << "room " << b.room << " on level " << b.level;
    }
}

// --- Boxes on the player's corner -------------------------------------------------------------

struct Corner {
    float x, y;
    bool inside;
};

// The edges of a box of 11 x 12 from (x, y), and one pixel beyond each.
std::vector<Corner> box_edges(float x, float y)
{
    // The far edges are included: for a box at (50, 150) the corner (60, 161) is inside, while x
    // 61 and y 162 are outside. The first four points are the corners, the last four lie one pixel
    // beyond the middle of each side.
    return {{x, y, true},          {x + 10, y + 11, true}, {x, y + 11, true},
            {x + 10, y, true},     {x - 1, y + 5, false},  {x + 11, y + 5, false},
            {x + 5, y - 1, false}, {x + 5, y + 12, false}};
}

TEST(ChurchBlessing, GivesThreeCrossesOncePerLevel)
{
    for (const Corner& corner : box_edges(150, 150)) {
        GameState s = staging::bare_level();
        s.room = 12;
        s.blessing_available = 1;
        // Starting with one cross tells setting from adding: the blessing must leave 3, not 4.
        s.holy_crosses = 1;
        s.player_x = corner.x;
        s.player_y = corner.y;
        staging::on_play_page([&] {
            church(s);
            EXPECT_EQ(s.holy_crosses, corner.inside ? 3 : 1) << corner.x << "," << corner.y;
            EXPECT_EQ(s.blessing_available, corner.inside ? 0 : 1);
            // The count is cleared so that a second blessing would show as 3. Both calls run on
            // the same state, so it is the used-up blessing_available that has to stop the second
            // one.
            s.holy_crosses = 0;
            church(s);
            EXPECT_EQ(s.holy_crosses, 0) << "no second blessing";
        });
    }
}

TEST(ChurchBlessing, OnlyInTheChurchsRoom)
{
    GameState s = staging::bare_level();
    s.room = 11;
    s.blessing_available = 1;
    // The player stands inside the church's box, so only the room number can keep the blessing
    // away.
    s.player_x = 155;
    s.player_y = 155;
    staging::on_play_page([&] { church(s); });
    EXPECT_EQ(s.holy_crosses, 0);
    EXPECT_EQ(s.blessing_available, 1);
}

TEST(HomeDoor, TheWholeHouseEndsTheLevel)
{
    for (const Corner& corner : box_edges(50, 150)) {
        GameState s = staging::bare_level();
        s.room = 1;
        s.player_x = corner.x;
        s.player_y = corner.y;
        bool reached = false;
        staging::on_play_page([&] { reached = home_and_door(s); });
        EXPECT_EQ(reached, corner.inside) << corner.x << "," << corner.y;
    }
    // The same spot inside the box, but in room 2: the position alone must not end the level.
    GameState elsewhere = staging::bare_level();
    elsewhere.room = 2;
    elsewhere.player_x = 55;
    elsewhere.player_y = 155;
    staging::on_play_page([&] { EXPECT_FALSE(home_and_door(elsewhere)); });
}

TEST(HomeDoor, EndsTheFrameBeforeThePlayerAndTheDemons)
{
    GameState s = staging::bare_level();
    s.room = 1;
    s.player_x = 55;
    s.player_y = 150;
    s.demon_count = 2;
    s.demon_alive(1) = 1;
    s.demon_alive(2) = 1;
    s.demon_step_period = 1;
    // It starts with a value other than the expected one, so the check below can only pass if
    // play_level returned level_complete.
    FrameExit exit = FrameExit::next_frame;
    headless::Scenario scenario;
    const auto out = scenario.run([&] {
        set_screen_mode();
        exit = play_level(s);
    });
    EXPECT_EQ(exit, FrameExit::level_complete);
    EXPECT_EQ(out.frames, 1);
    // The demons are alive and due at every frame, so a counter and a position still at 0 show
    // that the frame ended before their turn.
    EXPECT_EQ(s.demon_step_counter, 0);
    EXPECT_EQ(s.demon_x(1), 0);
    EXPECT_EQ(headless::count_colour(out.last_page, 35), 0) << "no player figure drawn";
}

TEST(HomeDoor, InAGameTheNextLevelStartsInTheStartRoom)
{
    GameState s;
    std::optional<std::pair<float, float>> start_of_level_2; // room and x at its first frame
    headless::Scenario scenario;
    staging::from_start(scenario)
        .on_frame([&](int frame, const Page&) {
            // The player is put on the far corner of the home's box instead of being walked there;
            // the game finds him in it in the frame that follows this callback.
            if (frame == 1) {
                s.room = 1;
                s.player_x = 60;
                s.player_y = 161;
            }
            // Only the first sighting of level 2 is kept, because later frames could already have
            // moved the player.
            if (s.level == 2 && !start_of_level_2) start_of_level_2 = {s.room, s.player_x};
        })
        .type_at_next_line(headless::enter)
        .press_at_next_wait("")
        .stop_at_frame(4);
    scenario.run([&] { game_main(s); });
    // This must be an ASSERT: the lines below dereference the optional, which is empty if the
    // level never changed.
    ASSERT_TRUE(start_of_level_2) << "level 2 never began";
    EXPECT_EQ(start_of_level_2->first, 8);
    EXPECT_EQ(start_of_level_2->second, 250);
}

// --- The two houses ---------------------------------------------------------------------------

TEST(HouseEntry, EmptyHouseIsEnteredFromRow150)
{
    for (const Corner& corner : box_edges(50, 150)) {
        GameState s = staging::bare_level();
        s.room = 5;
        s.player_x = corner.x;
        s.player_y = corner.y;
        staging::on_play_page([&] { empty_house_outside(s); });
        EXPECT_EQ(s.in_empty_house, corner.inside ? 1 : 0) << corner.x << "," << corner.y;
        // Entering moves the player to (150, 147), a point inside the interior's own box, so the
        // interior does not throw him out again at once.
        EXPECT_EQ(s.player_x, corner.inside ? 150 : corner.x);
        EXPECT_EQ(s.player_y, corner.inside ? 147 : corner.y);
    }
}

TEST(HouseEntry, FinalHouseOnlyOnLevel8)
{
    // The same position on both levels: on level 9 the flag stays 0 and the player is not moved.
    for (const float level : {8.0f, 9.0f}) {
        GameState s = staging::bare_level();
        s.room = 15;
        s.level = level;
        s.player_x = 160;
        s.player_y = 161;
        staging::on_play_page([&] { final_house_outside(s); });
        EXPECT_EQ(s.in_final_house, level == 8 ? 1 : 0);
        EXPECT_EQ(s.player_x, level == 8 ? 150 : 160);
        EXPECT_EQ(s.player_y, level == 8 ? 147 : 161);
    }
}

// The entry comes before the interior in the frame: the final house's before the player figure,
// the empty house's after it.
TEST(HouseEntry, TheEntryFrameShowsTheOutsideViewAndTheInteriorTogether)
{
    struct Case {
        const char* name;
        float room, level, door_x;
        int wall_x;             // the eaves row's right end, row 153
        int figure_x, figure_y; // a body pixel of the figure where that frame drew it
    };
    // The figure's pixel shows the order of the calls. In the final house it is found beside the
    // new position (150, 147), as the entry came first; in the empty house it is found near the
    // old position (55, 155), as the figure was drawn before the entry.
    const Case cases[] = {{"final house", 15, 8, 155, 160, 151, 147},
                          {"empty house", 5, 1, 55, 60, 56, 162}};
    for (const Case& c : cases) {
        GameState s = staging::bare_level();
        s.room = c.room;
        s.level = c.level;
        s.player_x = c.door_x;
        s.player_y = 155;
        auto entry_frame = std::make_unique<Page>();
        headless::Scenario scenario;
        // The callback for frame 2 sees the page that frame 1 left, and frame 1 is the one that
        // enters. The page is copied out so that it can be checked after the run.
        scenario.on_frame(2, [&](const Page& page) { *entry_frame = page; }).stop_at_frame(2);
        staging::play(scenario, s);
        EXPECT_EQ(entry_frame->at(c.wall_x, 153), 6) << c.name << ": the outside view";
        EXPECT_EQ(entry_frame->at(100, 100), 186) << c.name << ": the interior";
        EXPECT_EQ(entry_frame->at(c.figure_x, c.figure_y), 35) << c.name << ": the figure";
    }
}

// What differs between the two houses, with the flag as a pointer to a member, so that one test
// body can run over both.
struct House {
    const char* name;
    float GameState::*flag;
    void (*interior)(GameState&);
    float exit_x;
};

// The exit point is 5 pixels in from the house's left edge, at row 163. That is below the last row
// of the entry box, 161, so a player who leaves does not enter again in the next frame.
const House houses[] = {{"final house", &GameState::in_final_house, final_house_interior, 155},
                        {"empty house", &GameState::in_empty_house, empty_house_interior, 55}};

TEST(HouseInterior, IsBlackWithTheOutlineInColour186)
{
    for (const House& house : houses) {
        GameState s = staging::bare_level();
        s.*house.flag = 1;
        // Any value but 0 would do here: it makes the 0 expected below the work of the interior.
        s.background_colour = 15;
        s.player_x = 150;
        s.player_y = 147;
        const auto page = staging::on_play_page([&] { house.interior(s); }).last_page;
        EXPECT_EQ(s.background_colour, 0) << house.name;
        EXPECT_EQ(headless::count_colour(page, 186), 478) << house.name;
        // The same number as for colour 186 alone, so the interior draws nothing but its outline.
        // The black comes from background_colour; the page keeps its own background pixels, as the
        // check at (126, 150) shows.
        EXPECT_EQ(drawn_pixels(page), 478) << house.name;
        const std::pair<int, int> outline[] = {{100, 100}, {220, 150}, {125, 150}, {185, 150}, {160, 110}};
        for (const auto& [x, y] : outline)
            EXPECT_EQ(page.at(x, y), 186) << house.name << " at " << x << "," << y;
        EXPECT_EQ(page.at(126, 150), staging::play_background);
    }
}

TEST(HouseInterior, IsLeftThroughAnySideToTheExitPoint)
{
    // The player stays while x is 100 to 210 and y is 100 to 150, ends included. The next four
    // points are one pixel beyond each side, and the last is past two sides at once.
    const Corner corners[] = {{150, 147, true}, {100, 100, true}, {210, 150, true},
                              {211, 120, false}, {99, 120, false}, {150, 99, false},
                              {150, 151, false}, {250, 200, false}};
    for (const House& house : houses)
        for (const Corner& corner : corners) {
            GameState s = staging::bare_level();
            s.*house.flag = 1;
            s.player_x = corner.x;
            s.player_y = corner.y;
            staging::on_play_page([&] { house.interior(s); });
            const bool stays = corner.inside;
            EXPECT_EQ(s.*house.flag, stays ? 1 : 0) << house.name << " " << corner.x << "," << corner.y;
            // Leaving has to undo what the interior set: the background goes back to 120, or the
            // rooms outside would stay black.
            EXPECT_EQ(s.background_colour, stays ? 0 : 120);
            EXPECT_EQ(s.player_x, stays ? corner.x : house.exit_x);
            EXPECT_EQ(s.player_y, stays ? corner.y : 163);
        }
}

TEST(HouseInterior, FourStepsDownFromTheEntryLeaveTheEmptyHouse)
{
    GameState s = staging::bare_level();
    s.room = 5;
    s.player_x = 50;
    s.player_y = 150;
    s.demon_count = 2;
    struct Seen {
        float inside, x, y, background, demon_frames;
    };
    std::vector<Seen> seen;
    headless::Scenario scenario;
    // All four keys come in frame 1, after the entry has put the player at y 147, so he ends at
    // 151, one row beyond the interior's last row, 150.
    scenario.press_at(1, 1, "xxxx")
        .on_frame([&](int, const Page&) {
            // Each entry is the state that the frame before left behind, so seen[1] is the result
            // of frame 1 and seen[2] that of frame 2.
            seen.push_back({s.in_empty_house, s.player_x, s.player_y, s.background_colour,
                            s.demon_step_counter});
        })
        .stop_at_frame(4);
    staging::play(scenario, s);
    ASSERT_EQ(seen.size(), 4u);
    // Frame 1 enters and the keys walk down; frame 2 leaves; demons pause while inside.
    EXPECT_EQ(seen[1].inside, 1);
    EXPECT_EQ(seen[1].y, 151);
    EXPECT_EQ(seen[1].background, 0);
    EXPECT_EQ(seen[2].inside, 0);
    EXPECT_EQ(seen[2].x, 55);
    EXPECT_EQ(seen[2].y, 163);
    EXPECT_EQ(seen[2].background, 120);
    // Frame 1 still counts because the player was outside when it began. Frame 2 runs inside and
    // adds nothing, and the count goes on to 2 in frame 3.
    EXPECT_EQ(seen[1].demon_frames, 1);
    EXPECT_EQ(seen[2].demon_frames, 1);
    EXPECT_EQ(seen[3].demon_frames, 2);
}

// --- Room change ----------------------------------------------------------------------------

TEST(RoomChange, AtTheEdgesBeyondThePageDestroyingEveryDemon)
{
    struct Edge {
        float x, room_after, x_after;
    };
    // The edges are tested one pixel apart: -14 stays and -15 changes, 354 stays and 355 changes.
    // The new x is well inside the limits, so the change is not reversed at once. Even from -200
    // it is one room only.
    for (const Edge e : {Edge{-14, 8, -14}, Edge{-15, 7, 350}, Edge{354, 8, 354},
                         Edge{355, 9, -12}, Edge{-200, 7, 350}}) {
        GameState s = staging::bare_level();
        s.room = 8;
        s.player_x = e.x;
        s.demon_count = 2;
        // All six slots are filled although demon_count is 2, so that the test notices if only the
        // counted slots are cleared.
        for (int slot = 1; slot <= 6; ++slot) {
            s.demon_alive(slot) = 1;
            s.demon_x(slot) = 10 * static_cast<float>(slot);
            s.demon_hits(slot) = 1;
        }
        const GameState before = s;
        room_change(s);
        const bool changed = e.room_after != 8;
        EXPECT_EQ(s.room, e.room_after) << "from x " << e.x;
        EXPECT_EQ(s.player_x, e.x_after) << "from x " << e.x;
        EXPECT_EQ(s.player_y, 107);
        for (int slot = 1; slot <= 6; ++slot) {
            EXPECT_EQ(s.demon_alive(slot), changed ? 0 : 1) << "slot " << slot << " from x " << e.x;
            // Only the alive flag is cleared; position and hits stay as they were. The different x
            // of each slot would show a mix-up between slots.
            EXPECT_EQ(s.demon_x(slot), before.demon_x(slot));
            EXPECT_EQ(s.demon_hits(slot), 1);
        }
    }
}

// One "a" per frame: the room changes in the frame after the step past the edge.
TEST(RoomChange, WalkingWestSevenRoomsFromTheStartReachesHome)
{
    GameState s = staging::bare_level();
    s.room = 8;
    // From 250 to -15 is 265 steps and from 350 to -15 is 365. Six more rooms, 7 down to 2, have
    // to be crossed to reach room 1, which makes 2455 steps.
    constexpr int steps = 265 + 6 * 365; // to x -15 in room 8, then from 350 in each room
    std::vector<std::pair<int, float>> changes;
    float room_seen = 8;
    headless::Scenario scenario;
    for (int frame = 1; frame <= steps; ++frame) scenario.press_at(frame, 1, "a");
    scenario
        .on_frame([&](int frame, const Page&) {
            if (s.room != room_seen) changes.emplace_back(frame, s.room);
            room_seen = s.room;
        })
        .stop_at_frame(steps + 2);
    // The stop is at steps + 2: one frame for the last room change after the last step, and one
    // for the callback to see it.
    const auto out = staging::play(scenario, s);
    EXPECT_EQ(out.reason, headless::Reason::stopped);
    std::vector<std::pair<int, float>> expected;
    // Step 265 reaches x -15, frame 266 changes the room and callback 267 sees it. The change
    // comes before that frame's key, so no step is lost and each further room takes exactly 365
    // frames; the last is seen at 2457.
    for (int k = 0; k < 7; ++k) expected.emplace_back(267 + 365 * k, 7 - k);
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(s.room, 1);
    // The keys ran out with the step to the edge, so the player still stands where the last room
    // change put him.
    EXPECT_EQ(s.player_x, 350);
}

} // namespace
