// The gems of the final house and of level 9, their anchors and boxes, and the star portal
// to the secret level.
#include <string>

#include <gtest/gtest.h>

#include "staging.h"

namespace {

using staging::on_play_page;

constexpr int gem_colour = 67;

// Builds a state without running the game. All nine gems are present, and the player stands at
// (250, 107), well outside the gem boxes and the star's, so a test that wants a touch has to move
// the player first.
GameState on_level(float level, float room)
{
    GameState s;
    s.level = level;
    s.room = room;
    for (int k = 1; k <= 9; ++k) s.gem_present(k) = 1;
    s.player_x = 250;
    s.player_y = 107;
    return s;
}

// A whole gem, a 3 x 5 diamond of 11 pixels, with its anchor at (x, 110) and nothing else.
void expect_one_gem_at(const Page& page, int x)
{
    // Two equal counts, one over the page and one over the 3 x 5 box, prove that all 11 pixels lie
    // in the box. The two corners checked next must stay free, as a diamond doesn't reach them.
    EXPECT_EQ(headless::count_colour(page, gem_colour), 11);
    EXPECT_EQ(headless::count_colour(page, gem_colour, x, 110, x + 2, 114), 11);
    EXPECT_NE(page.at(x, 110), gem_colour);
    EXPECT_NE(page.at(x + 2, 114), gem_colour);
}

// --- level 9 -----------------------------------------------------------------------------------

TEST(Level9Gems, EachEvenRoomFromTwoToEighteenHoldsOneGem)
{
    // The anchors repeat every three gems: gem k belongs to room 2k, so gem 4 in room 8 is back at
    // x = 116.
    const int anchor_x[] = {116, 120, 124, 116, 120, 124, 116, 120, 124};
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(testing::Message() << "room " << 2 * k);
        GameState s = on_level(9, static_cast<float>(2 * k));
        const auto shown = on_play_page([&] { level9_gems(s); });
        expect_one_gem_at(shown.last_page, anchor_x[k - 1]);

        s.player_x = static_cast<float>(anchor_x[k - 1]);
        s.player_y = 110;
        // The call that takes the gem still draws it, so 11 pixels are expected here; it is
        // missing from the next call on.
        const auto taken = on_play_page([&] { level9_gems(s); });
        EXPECT_EQ(headless::count_colour(taken.last_page, gem_colour), 11);
        EXPECT_EQ(s.score, 50000);
        for (int other = 1; other <= 9; ++other) EXPECT_EQ(s.gem_present(other), other == k ? 0 : 1);

        // The player hasn't moved, so this call also shows that a taken gem doesn't pay a second
        // time.
        const auto gone = on_play_page([&] { level9_gems(s); });
        EXPECT_EQ(headless::count_colour(gone.last_page, gem_colour), 0);
        EXPECT_EQ(s.score, 50000);
    }
}

TEST(Level9Gems, NoGemInOtherRoomsOrOnOtherLevels)
{
    // The rooms on level 9 are odd, zero, negative or past 18; the last two places are gem rooms
    // on other levels. The player stands on the anchor at x = 116, and the pixel count catches a
    // gem drawn at any other one.
    const float places[][2] = {{9, 3}, {9, 0}, {9, -2}, {9, 20}, {9, 17}, {8, 2}, {7, 18}};
    for (const auto& place : places) {
        SCOPED_TRACE(testing::Message() << "level " << place[0] << " room " << place[1]);
        GameState s = on_level(place[0], place[1]);
        s.player_x = 116;
        s.player_y = 110;
        const auto out = on_play_page([&] { level9_gems(s); });
        EXPECT_EQ(headless::count_colour(out.last_page, gem_colour), 0);
        EXPECT_EQ(s.score, 0);
    }
}

TEST(Level9Gems, RoomsFourteenAndSixteenDoNotShareTheGemsOfRoomsTwoAndFour)
{
    // Room 14 has gem 7, at the same anchor as room 2's gem 1. With gem 1 gone, gem 7 must still
    // be there to take. In room 4 the gem spans x 120 to 122, so a player at 116 leaves it, and
    // the score stays at one payment.
    GameState s = on_level(9, 14);
    s.gem_present(1) = 0; // the gem of room 2 is taken
    s.player_x = 116;
    s.player_y = 110;
    on_play_page([&] {
        level9_gems(s);
        s.room = 4;
        level9_gems(s);
    });
    EXPECT_EQ(s.gem_present(7), 0);
    EXPECT_EQ(s.gem_present(2), 1);
    EXPECT_EQ(s.score, 50000);

    // The reverse check: taking gem 8 of room 16 must not remove gem 2 of room 4, although both
    // are anchored at x = 120.
    GameState t = on_level(9, 16);
    t.gem_present(8) = 0;
    const auto room_4 = on_play_page([&] {
        t.room = 4;
        level9_gems(t);
    });
    expect_one_gem_at(room_4.last_page, 120);
}

TEST(Level9Gems, RoomEighteensGemIgnoresTheOtherAnchors)
{
    GameState s = on_level(9, 18);
    // Junk anchors show which slot the call sets itself. Room 18's gem is the ninth but uses
    // anchor slot 7, which ends up at (124, 110), while slot 3 keeps its junk.
    for (int slot = 1; slot <= 7; ++slot) {
        s.gem_x(slot) = 3;
        s.gem_y(slot) = 40;
    }
    const auto out = on_play_page([&] { level9_gems(s); });
    expect_one_gem_at(out.last_page, 124);
    EXPECT_EQ(s.gem_x(7), 124);
    EXPECT_EQ(s.gem_y(7), 110);
    EXPECT_EQ(s.gem_x(3), 3);
}

TEST(Level9Gems, PickupBoxIncludesItsEdges)
{
    struct Case {
        float x, y;
        bool taken;
    };
    // The gem of room 6 is anchored at (124, 110).
    const Case cases[] = {{124, 110, true},  {126, 114, true},  {126, 115, false},
                          {127, 114, false}, {123, 110, false}, {124, 109, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        GameState s = on_level(9, 6);
        s.player_x = c.x;
        s.player_y = c.y;
        on_play_page([&] { level9_gems(s); });
        EXPECT_EQ(s.gem_present(3) == 0, c.taken);
        EXPECT_EQ(s.score, c.taken ? 50000 : 0);
    }
}

// --- the final house ---------------------------------------------------------------------------

TEST(FinalHouseGems, ThreeGemsInsideOnlyEachPaysOnce)
{
    // in_final_house is still 0 here, so being on level 8 in room 15 isn't enough to show the
    // gems.
    GameState s = on_level(8, 15);
    const auto outside = on_play_page([&] { final_house_gems(s); });
    EXPECT_EQ(headless::count_colour(outside.last_page, gem_colour), 0);

    s.in_final_house = 1;
    const auto inside = on_play_page([&] { final_house_gems(s); });
    for (int x : {116, 120, 124})
        EXPECT_EQ(headless::count_colour(inside.last_page, gem_colour, x, 110, x + 2, 114), 11);

    on_play_page([&] {
        // 116 takes the first gem, 122 the second on its right edge (120 + 2), and 124 the third.
        // The repeated 124 finds nothing left, so the total is 150000 and not 200000.
        for (float x : {116.0f, 122.0f, 124.0f, 124.0f}) {
            s.player_x = x;
            s.player_y = 112;
            final_house_gems(s);
        }
    });
    EXPECT_EQ(s.score, 3 * 50000);
    EXPECT_EQ(s.gem_present(4), 1);
}

// --- the star portal ---------------------------------------------------------------------------

bool touch_star_at(GameState& s, float x, float y)
{
    s.player_x = x;
    s.player_y = y;
    return star_portal(s);
}

TEST(StarPortal, TouchBoxStopsShortOfTheStarsRightTip)
{
    struct Case {
        float x, y;
        bool touched;
    };
    // The box covers x 100 to 118 and y 94 to 109. The star itself is drawn as far as x = 124, so
    // a player at 119 is over its right part without touching it.
    const Case cases[] = {{118, 109, true},  {100, 94, true},   {119, 100, false},
                          {99, 100, false},  {100, 93, false},  {118, 110, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        GameState s = on_level(7, -2);
        headless::Scenario run;
        // A touch waits for an answer, and without this line the run would stall there before
        // touched is set.
        run.type_at_next_line("\r");
        bool touched = false;
        run.run([&] {
            set_screen_mode();
            touched = touch_star_at(s, c.x, c.y);
        });
        EXPECT_EQ(touched, c.touched);
        // The portal sets level 8 even though it announces level 9; the step to 9 belongs to the
        // level start.
        EXPECT_EQ(s.level, c.touched ? 8 : 7);
    }
}

TEST(StarPortal, IsAYellowStarInRoomMinusTwoOfLevelSevenOnly)
{
    GameState s = on_level(7, -2);
    const auto shown = on_play_page([&] { EXPECT_FALSE(star_portal(s)); });
    for (const auto& [x, y] : {std::pair{100, 100}, {112, 94}, {124, 100}, {121, 109}, {109, 109}})
        EXPECT_EQ(shown.last_page.at(x, y), 14) << x << "," << y;
    // The middle of the star isn't yellow, so it is drawn as an outline.
    EXPECT_EQ(shown.last_page.at(112, 100), 120);

    for (float level : {6.0f, 8.0f, 9.0f}) {
        GameState elsewhere = on_level(level, -2);
        // Starting from true makes the check below depend on the call having really returned
        // false.
        bool touched = true;
        const auto out = on_play_page([&] { touched = touch_star_at(elsewhere, 110, 100); });
        EXPECT_FALSE(touched);
        EXPECT_EQ(elsewhere.level, level);
        EXPECT_EQ(headless::count_colour(out.last_page, 14), 0);
    }
}

TEST(StarPortal, TouchAnnouncesTheSecretLevelAndWaitsForAnAnswer)
{
    GameState s = on_level(7, -2);
    headless::Scenario run;
    run.type_at_next_line("yes\r");
    const auto out = run.run([&] {
        set_screen_mode();
        set_colours(15, 120);
        EXPECT_TRUE(touch_star_at(s, 110, 100));
    });
    // rfind with position 0 tests for a prefix, which leaves the row's trailing blanks out of the
    // comparison.
    EXPECT_EQ(headless::row_text(out.last_page, 1).rfind("GOING TO SPECIAL LEVEL 9!!!", 0), 0u);
    EXPECT_EQ(headless::row_text(out.last_page, 2).rfind("? yes", 0), 0u);
    // No yellow is left, so the announcement has replaced the picture with the star.
    EXPECT_EQ(headless::count_colour(out.last_page, 14), 0);
    EXPECT_EQ(s.answer_text, "yes");
    EXPECT_EQ(s.level, 8);
}

// The game continues at the level start, which makes the secret level out of level 8.
TEST(StarPortal, LeadsThroughTheLevelStartToLevelNine)
{
    GameState s;
    std::string portal_screen;
    std::string intro;
    headless::Scenario run;
    staging::from_start(run)
        .on_frame(1,
                  [&](const Page&) {
                      // The state is changed after the level 1 start has run, so no level 7 start
                      // takes place and the player's colour has to be set by hand.
                      s.level = 7;
                      s.player_colour = 49; // as the level 7 start leaves it
                      s.room = -2;
                      s.player_x = 110;
                      s.player_y = 100;
                  })
        .type_at_next_line("\r")
        .press_at_next_wait("")
        // Frame 2 is the portal screen, presented once more as the answer ends; frame 3, the
        // first of level 9, presents its intro.
        .on_frame(2, [&](const Page& page) { portal_screen = headless::row_text(page, 1); })
        .on_frame(3, [&](const Page& page) { intro = headless::page_text(page); })
        .stop_at_frame(3);
    const auto out = run.run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::stopped);
    EXPECT_EQ(portal_screen.rfind("GOING TO SPECIAL LEVEL 9!!!", 0), 0u) << portal_screen;
    EXPECT_NE(intro.find("LEVEL 9 SPECIAL SECRET LEVEL!!!"), std::string::npos) << intro;
    EXPECT_EQ(s.level, 9);
    // The colour is unchanged, while the room and the nine gems come from the level start, which
    // moved the player out of room -2.
    EXPECT_EQ(s.player_colour, 49);
    EXPECT_EQ(s.room, 8);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.gem_present(k), 1);
}

} // namespace
