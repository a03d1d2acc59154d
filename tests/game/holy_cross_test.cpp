// The holy cross and the holy aura: the throw, the strike on the passed side within the band,
// the flight limits, and the aura's box, pay and length.
#include <gtest/gtest.h>

#include "staging.h"
#include "weapon_checks.h"

namespace {

using staging::on_play_page;
using weapon_checks::park_demons;
using weapon_checks::effects_played;
using weapon_checks::plays_of;

// No slot lies on any passed side within a band, nor in an aura box, unless a test puts it there.
GameState blessed_player(float x, float y, float facing)
{
    GameState s = staging::player_at(x, y, facing);
    s.holy_crosses = 3;
    park_demons(s, 1000, 1000);
    return s;
}

// Runs the two stages in the order the tests rely on: the cross first, then the aura. An aura
// raised by a strike therefore already acts, and counts its first frame, in the frame of that
// strike.
void cross_frame(GameState& s)
{
    holy_cross_step(s);
    holy_aura_step(s);
}

// The offsets are those of the grenade throw: 1 or 6 pixels, in y for facings 1 and 2 and in x for
// 3 and 4. An aura already running keeps its count of 77, so a throw neither ends nor restarts it.
TEST(CrossThrow, StartsAtTheThrowStartPointAndLeavesTheAuraAlone)
{
    struct Case {
        float facing, start_x, start_y;
    };
    const Case cases[] = {{1, 200, 101}, {2, 200, 106}, {3, 201, 100}, {4, 206, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        GameState s = blessed_player(200, 100, c.facing);
        s.aura_active = 1;
        s.aura_frames = 77;
        const auto out = on_play_page([&] { cross_key(s); });
        EXPECT_EQ(s.cross_x, c.start_x);
        EXPECT_EQ(s.cross_y, c.start_y);
        EXPECT_EQ(s.holy_crosses, 2);
        EXPECT_EQ(s.cross_flying, 1);
        EXPECT_EQ(s.aura_frames, 77);
        EXPECT_EQ(effects_played(out), 0);
    }
}

TEST(CrossThrow, NothingWithoutCrosses)
{
    GameState s = blessed_player(200, 100, 1);
    s.holy_crosses = 0;
    on_play_page([&] { cross_key(s); });
    EXPECT_EQ(s.cross_flying, 0);
    // A throw would have set x to 200, so 0 shows that the position wasn't touched.
    EXPECT_EQ(s.cross_x, 0);
}

TEST(CrossFlight, StrikesADemonItPassedAndRaisesTheAuraWhereItStopped)
{
    GameState s = blessed_player(200, 100, 1);
    // The demon stands behind a cross that flies left from x 200. It is struck because the cross
    // looks back over the side it has passed, with no limit on distance: 250 is at or beyond 199,
    // and y 95 lies within the band around 101.
    s.demon_x(1) = 250;
    s.demon_y(1) = 95;
    s.demon_alive(1) = 1;
    const auto out = on_play_page([&] {
        cross_key(s);
        cross_frame(s);
    });
    // Drawn where it stood before the move: the upright at x 202, the bar on row 102.
    EXPECT_EQ(headless::count_colour(out.last_page, 15, 202, 101, 202, 104), 4);
    EXPECT_EQ(headless::count_colour(out.last_page, 15, 200, 102, 203, 102), 4);
    EXPECT_EQ(s.cross_x, 199);
    EXPECT_EQ(s.cross_y, 101);
    EXPECT_EQ(s.demon_alive(1), 0);
    EXPECT_EQ(s.cross_flying, 0);
    EXPECT_EQ(s.cross_hit, 0);
    EXPECT_EQ(s.aura_active, 1);
    // The aura stage ran right after the strike, so the first frame is already counted.
    EXPECT_EQ(s.aura_frames, 1);
    EXPECT_EQ(s.score, 0); // the aura's box, x 169 to 229, does not reach the struck demon
    EXPECT_EQ(plays_of(out, "holy.ogg"), 1);
    // This pixel lies 12 to the right of the stopped cross and belongs to the aura, which is drawn
    // in the frame it is raised.
    EXPECT_EQ(out.last_page.at(211, 101), 11);
}

// The band reaches 7 pixels to each side of the cross, edges included: for facing 1 the cross is
// at y 101, so 94 and 108 are struck while 93 and 109 aren't. Along the flight, the cross's own
// position counts as passed and one pixel ahead doesn't. How far behind the demon lies makes no
// difference, as x -400 and y -500 show.
TEST(CrossFlight, StrikesOnlyOnThePassedSideWithinTheBand)
{
    struct Case {
        float facing;
        float demon_x, demon_y;
        bool struck;
    };
    // Thrown from (200, 100): after its first move the cross stands at (199, 101) west,
    // (201, 106) east, (201, 99) up and (206, 101) down.
    const Case cases[] = {
        {1, 250, 94, true},  {1, 250, 108, true},  {1, 250, 93, false}, {1, 250, 109, false},
        {1, 199, 101, true}, {1, 198, 101, false},
        {2, 201, 113, true}, {2, 202, 106, false}, {2, -400, 99, true},
        {3, 194, 99, true},  {3, 208, 300, true},  {3, 209, 150, false}, {3, 201, 98, false},
        {4, 206, 101, true}, {4, 206, 102, false}, {4, 198, 50, false}, {4, 199, -500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " demon " << c.demon_x
                                        << "," << c.demon_y);
        GameState s = blessed_player(200, 100, c.facing);
        s.demon_x(4) = c.demon_x; // a slot beyond any demon_count counts all the same
        s.demon_y(4) = c.demon_y;
        s.demon_alive(4) = 1;
        on_play_page([&] {
            cross_key(s);
            // Only the cross stage runs, so a dead demon here was struck by the cross and can't
            // have been killed by the aura's box.
            holy_cross_step(s);
        });
        EXPECT_EQ(s.demon_alive(4) == 0, c.struck);
        // The three results go together: a strike kills, raises the aura and ends the flight,
        // while a miss does none of these.
        EXPECT_EQ(s.aura_active == 1, c.struck);
        EXPECT_EQ(s.cross_flying == 1, !c.struck);
    }
}

TEST(CrossFlight, StopsJustPastItsOwnLimitsWithoutAnAura)
{
    struct Case {
        float facing;
        // Counted from the start point at one pixel per step. Facing 2 starts at x 100 and stops
        // at 100 + 251 = 351; facing 4 starts at y 100 and stops at 301. The bullet flies further
        // on these two sides, to 526 and 326.
        int steps;
        float stop_x, stop_y;
    };
    // Thrown from (100, 100).
    const Case cases[] = {{1, 113, -13, 101}, {2, 251, 351, 106}, {3, 113, 101, -13},
                          {4, 201, 106, 301}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        GameState s = blessed_player(100, 100, c.facing);
        const auto out = on_play_page([&] {
            cross_key(s);
            for (int step = 1; step < c.steps; ++step) cross_frame(s);
            EXPECT_EQ(s.cross_flying, 1);
            cross_frame(s);
            // One more frame after the stop, to show that the cross stays where it is and that no
            // aura follows a flight without a strike.
            cross_frame(s);
        });
        EXPECT_EQ(s.cross_flying, 0);
        EXPECT_EQ(s.cross_x, c.stop_x);
        EXPECT_EQ(s.cross_y, c.stop_y);
        EXPECT_EQ(s.aura_active, 0);
        EXPECT_EQ(effects_played(out), 0);
    }
}

TEST(HolyAura, BoxReachesThirtyAndPaysFiftyPerSlotInEveryFrame)
{
    GameState s = blessed_player(200, 100, 1);
    s.aura_active = 1;
    // The aura has no position of its own: its box is centred on wherever the cross last stood.
    s.cross_x = 100;
    s.cross_y = 100;
    // Slots 1, 2 and 5 lie exactly 30 pixels away on one or both axes and are inside. Slots 3, 4
    // and 6 are 31 away on one axis, which is enough to be outside.
    const float corners[6][2] = {{130, 130}, {70, 70}, {131, 100}, {70, 69}, {100, 130}, {100, 131}};
    for (int slot = 1; slot <= 6; ++slot) {
        s.demon_x(slot) = corners[slot - 1][0];
        s.demon_y(slot) = corners[slot - 1][1];
    }
    const auto out = on_play_page([&] {
        for (int frame = 0; frame < 2; ++frame) {
            // The slots are revived for each frame, so the second frame has to kill them again for
            // the final alive flags to match.
            for (int slot = 1; slot <= 6; ++slot) s.demon_alive(slot) = 1;
            holy_aura_step(s);
        }
    });
    const float expected_alive[6] = {0, 0, 1, 1, 0, 1};
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(s.demon_alive(slot), expected_alive[slot - 1]);
    EXPECT_EQ(s.score, 2 * 3 * 50);
    EXPECT_EQ(plays_of(out, "holy.ogg"), 2 * 3);
    EXPECT_EQ(s.aura_frames, 2);
}

// The cross stops at x 199, and the demon at 220 is within 30 pixels of it. The strike kills it
// without pay, then the aura stage takes the same slot again although it is already dead. That
// gives the single 50 and the second holy.ogg.
TEST(HolyAura, DestroysAStruckDemonAgainInTheSameFrame)
{
    GameState s = blessed_player(200, 100, 1);
    s.demon_x(1) = 220;
    s.demon_y(1) = 101;
    const auto out = on_play_page([&] {
        cross_key(s);
        cross_frame(s);
    });
    EXPECT_EQ(s.score, 50);
    EXPECT_EQ(plays_of(out, "holy.ogg"), 2);
}

// The count goes on through a second strike: 500 steps, then the strike frame as step 501 instead
// of a new step 1. Steps 502 to 1999 keep the aura alive, and step 2000 ends it and clears the
// count.
TEST(HolyAura, LastsTwoThousandStepsAndASecondStrikeDoesNotRestartIt)
{
    GameState s = blessed_player(200, 100, 1);
    s.aura_active = 1;
    on_play_page([&] {
        for (int step = 0; step < 500; ++step) holy_aura_step(s);
        s.demon_x(1) = 260; // struck by the next cross on its first move
        s.demon_y(1) = 101;
        cross_key(s);
        cross_frame(s);
        EXPECT_EQ(s.cross_x, 199); // the aura moved with the new cross
        EXPECT_EQ(s.aura_frames, 501);
        s.demon_x(1) = 1000;
        for (int step = 502; step < 2000; ++step) holy_aura_step(s);
        EXPECT_EQ(s.aura_active, 1);
        holy_aura_step(s);
    });
    EXPECT_EQ(s.aura_active, 0);
    EXPECT_EQ(s.aura_frames, 0);
}

} // namespace
