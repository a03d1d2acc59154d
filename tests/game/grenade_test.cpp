// The grenade: the throw, the flight to its stop 60 pixels out, the fuse and life counters
// that run on from grenade to grenade, and the blast.
#include <gtest/gtest.h>

#include "staging.h"
#include "weapon_checks.h"

namespace {

using staging::on_play_page;
using weapon_checks::park_demons;
using weapon_checks::effects_played;
using weapon_checks::plays_of;

// Gives the tests 15 grenades, so repeated throws don't run out, and parks the demons at (-500,
// -500). The blast box reaches 12 pixels from the grenade, so no parked slot can be hit or add to
// the score. Demons that a test needs are placed by the test itself.
GameState thrower(float x, float y, float facing)
{
    GameState s = staging::player_at(x, y, facing);
    s.grenades = 15;
    park_demons(s, -500, -500);
    return s;
}

// The start point is offset from the player along one axis by 1 or 6 pixels. Facings 1 and 2 keep
// the player's x and start at y 101 or 106; facings 3 and 4 keep y and start at x 101 or 106.
TEST(GrenadeThrow, StartsBesideThePlayerAwayFromTheGunAndKeepsTheCounters)
{
    struct Case {
        float facing, start_x, start_y;
    };
    const Case cases[] = {{1, 100, 101}, {2, 100, 106}, {3, 101, 100}, {4, 106, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        GameState s = thrower(100, 100, c.facing);
        // The counters and blast flags are loaded with values that a fresh grenade wouldn't have,
        // so a throw that reset any of them would fail the checks below.
        s.grenade_fuse = 123;
        s.grenade_life = 321;
        s.grenade_blast = 1;
        s.grenade_exploded = 1;
        const auto out = on_play_page([&] { grenade_key(s); });
        EXPECT_EQ(s.grenade_x, c.start_x);
        EXPECT_EQ(s.grenade_y, c.start_y);
        EXPECT_EQ(s.grenades, 14);
        EXPECT_EQ(s.grenade_flying, 1);
        EXPECT_EQ(s.grenade_active, 1);
        EXPECT_EQ(s.grenade_fuse, 123);
        EXPECT_EQ(s.grenade_life, 321);
        EXPECT_EQ(s.grenade_blast, 1);
        EXPECT_EQ(s.grenade_exploded, 1);
        // The throw makes no sound; grenade.ogg is heard once per explosion, as the timing tests
        // count.
        EXPECT_EQ(effects_played(out), 0);
    }
}

TEST(GrenadeThrow, NothingWithoutGrenades)
{
    GameState s = thrower(100, 100, 1);
    s.grenades = 0;
    on_play_page([&] { grenade_key(s); });
    EXPECT_EQ(s.grenade_active, 0);
    EXPECT_EQ(s.grenade_flying, 0);
    // A throw would have put the grenade at x 100, so 0 shows that the position wasn't touched.
    // The count must also stay at 0 rather than go negative.
    EXPECT_EQ(s.grenade_x, 0);
    EXPECT_EQ(s.grenades, 0);
}

TEST(GrenadeFlight, IsDrawnWhereItStandsAndStopsExactlySixtyAway)
{
    GameState s = thrower(100, 100, 1);
    // A step draws first and moves afterwards, so the page shows the shape at x 100 while
    // grenade_x already reads 99.
    const auto first = on_play_page([&] {
        grenade_key(s);
        grenade_step(s);
    });
    // A 4 x 4 square without its corners, anchored at (100, 101) before the move.
    EXPECT_EQ(headless::count_colour(first.last_page, 2), 12);
    // The same 12 pixels counted inside the box only. As the whole page also holds 12, none of
    // them lies elsewhere.
    EXPECT_EQ(headless::count_colour(first.last_page, 2, 100, 101, 103, 104), 12);
    EXPECT_NE(first.last_page.at(100, 101), 2);
    EXPECT_EQ(s.grenade_x, 99);
    on_play_page([&] {
        // Step 1 was taken above. After step 59 the grenade is at x 41 and still flying; step 60
        // takes it to 40, which is 100 - 60, and ends the flight. Steps 61 to 99 must then leave
        // it there.
        for (int step = 2; step < 60; ++step) grenade_step(s);
        EXPECT_EQ(s.grenade_flying, 1);
        grenade_step(s);
        EXPECT_EQ(s.grenade_flying, 0);
        for (int step = 61; step < 100; ++step) grenade_step(s);
    });
    EXPECT_EQ(s.grenade_x, 40);
    EXPECT_EQ(s.grenade_y, 101);
}

// The flight follows the player's current facing and position, not those at the throw. Ten steps
// with facing 1 take x from 100 to 90, and one step with facing 3 takes y from 101 to 100.
TEST(GrenadeFlight, FollowsThePlayersTurnsAndMissesAStopThatMovesAway)
{
    GameState s = thrower(100, 100, 1);
    on_play_page([&] {
        grenade_key(s);
        for (int step = 0; step < 10; ++step) grenade_step(s);
        s.facing = 3;
        grenade_step(s);
        EXPECT_EQ(s.grenade_x, 90);
        EXPECT_EQ(s.grenade_y, 100);
        s.facing = 1;
        for (int step = 0; step < 100; ++step) {
            // Player and grenade move left together, so the gap stays near 10 pixels and never
            // becomes the 60 that ends the flight. After 100 steps the grenade is at 90 - 100 =
            // -10, still flying and off the page.
            s.player_x = s.player_x - 1; // walking along with it
            grenade_step(s);
        }
    });
    EXPECT_EQ(s.grenade_flying, 1);
    EXPECT_EQ(s.grenade_x, -10);
}

// Runs one grenade from its throw to the end of its life; returns the step it exploded in
// (0: never).
int run_grenade_life(GameState& s)
{
    // Needs a state with grenade_exploded at 0 and enough grenades that one is still carried after
    // the throw, because grenade_step does nothing while none are. The checks are non-fatal, so a
    // failure doesn't stop the run.
    int exploded_in = 0;
    grenade_key(s);
    for (int step = 1; step <= 650; ++step) {
        EXPECT_EQ(s.grenade_active, 1) << "step " << step;
        // The flag is cleared again when the life ends, so the explosion has to be caught in the
        // step where it turns from 0 to 1.
        const float exploded_before = s.grenade_exploded;
        grenade_step(s);
        if (exploded_before == 0 && s.grenade_exploded == 1) exploded_in = step;
    }
    EXPECT_EQ(s.grenade_active, 0);
    return exploded_in;
}

// The fuse explodes the grenade on reaching 450 and restarts from 0, while each life lasts 650
// steps. Life one explodes at 450 and leaves 200; life two needs 250 more and leaves 400; life
// three needs 50 and leaves 600. Life four starts beyond 450, never meets it, and ends at 600 +
// 650 = 1250.
TEST(GrenadeTiming, TheFuseRunsOnFromGrenadeToGrenadeSoTheFourthNeverExplodes)
{
    struct Life {
        int explodes_in;
        float fuse_after;
    };
    const Life lives[] = {{450, 200}, {250, 400}, {50, 600}, {0, 1250}};
    GameState s = thrower(100, 100, 1);
    const auto out = on_play_page([&] {
        for (const Life& life : lives) {
            SCOPED_TRACE(life.fuse_after);
            EXPECT_EQ(run_grenade_life(s), life.explodes_in);
            EXPECT_EQ(s.grenade_fuse, life.fuse_after);
            EXPECT_EQ(s.grenade_life, 0);
            EXPECT_EQ(s.grenade_blast, 0);
            EXPECT_EQ(s.grenade_exploded, 0);
        }
    });
    EXPECT_EQ(plays_of(out, "grenade.ogg"), 3);
}

TEST(GrenadeTiming, ABlastKillsFromTheExplosionUntilTheStepBeforeTheEnd)
{
    GameState s = thrower(100, 100, 1);
    const auto out = on_play_page([&] {
        grenade_key(s);
        for (int step = 1; step <= 650; ++step) {
            // The demon is put back on the grenade and revived before each step, so its state
            // afterwards tells whether the blast was on in that very step.
            s.demon_x(1) = s.grenade_x;
            s.demon_y(1) = s.grenade_y;
            s.demon_alive(1) = 1;
            grenade_step(s);
            const bool blast_on = step >= 450 && step <= 649;
            ASSERT_EQ(s.demon_alive(1) == 0, blast_on) << "step " << step;
        }
    });
    // Steps 450 to 649 are 200 steps with one kill each, at 25 points a kill.
    EXPECT_EQ(s.score, 200 * 25);
    EXPECT_EQ(plays_of(out, "grenade.ogg"), 1);
}

// The first 100 steps count for the second throw too. The explosion therefore comes 450 - 100 =
// 350 steps after it, and the end of the life 650 - 100 = 550 steps after it.
TEST(GrenadeTiming, ASecondThrowTakesTheGrenadeBackButNotItsCounters)
{
    GameState s = thrower(100, 100, 1);
    on_play_page([&] {
        grenade_key(s);
        for (int step = 0; step < 100; ++step) grenade_step(s);
        grenade_key(s);
        EXPECT_EQ(s.grenade_x, 100);
        for (int step = 1; step < 350; ++step) grenade_step(s);
        EXPECT_EQ(s.grenade_exploded, 0);
        grenade_step(s);
        EXPECT_EQ(s.grenade_exploded, 1);
        for (int step = 351; step < 550; ++step) grenade_step(s);
        EXPECT_EQ(s.grenade_active, 1);
        grenade_step(s);
    });
    EXPECT_EQ(s.grenade_active, 0);
}

TEST(GrenadeTiming, WithoutGrenadesCarriedTheGrenadeInPlayStandsStill)
{
    GameState s = thrower(100, 100, 1);
    s.grenades = 1;
    const auto out = on_play_page([&] {
        // The throw brings the count to 0, and grenade_step works only while grenades are carried.
        // The grenade stays active, but it isn't drawn or moved and its counters don't run.
        grenade_key(s); // the last one
        for (int step = 0; step < 500; ++step) grenade_step(s);
    });
    EXPECT_EQ(s.grenade_x, 100);
    EXPECT_EQ(s.grenade_fuse, 0);
    EXPECT_EQ(s.grenade_life, 0);
    EXPECT_EQ(s.grenade_active, 1);
    EXPECT_EQ(headless::count_colour(out.last_page, 2), 0);
    on_play_page([&] {
        s.grenades = 15; // a new pack
        grenade_step(s);
    });
    // With a new pack the same grenade goes on from where it froze, with no new throw: one step
    // moves it from 100 to 99 and starts the fuse.
    EXPECT_EQ(s.grenade_x, 99);
    EXPECT_EQ(s.grenade_fuse, 1);
}

TEST(GrenadeBlast, BoxReachesTwelvePixelsAndPaysPerSlotPerFrame)
{
    GameState s = thrower(100, 100, 1);
    // The blast is set up directly, without a throw or 450 steps of fuse, with the grenade at the
    // place where a flight from (100, 100) stops.
    s.grenade_active = 1;
    s.grenade_x = 40;
    s.grenade_y = 101;
    s.grenade_blast = 1;
    s.grenade_exploded = 1;
    // Offsets from the grenade, one per slot. The first two sit on opposite corners of the box, so
    // 12 still counts as inside; the other four are one pixel beyond one side each.
    const float offsets[6][2] = {{-12, -12}, {12, 12}, {-13, 0}, {0, 13}, {13, 0}, {0, -13}};
    for (int slot = 1; slot <= 6; ++slot) {
        s.demon_x(slot) = 40 + offsets[slot - 1][0];
        s.demon_y(slot) = 101 + offsets[slot - 1][1];
        s.demon_alive(slot) = 1;
    }
    const auto out = on_play_page([&] {
        grenade_step(s);
        grenade_step(s);
    });
    const float expected_alive[6] = {0, 0, 1, 1, 1, 1};
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(s.demon_alive(slot), expected_alive[slot - 1]);
    // Two slots over two steps at 25 points. Nothing revives the demons between the steps, so a
    // slot already dead in the box pays again.
    EXPECT_EQ(s.score, 2 * 2 * 25);
    EXPECT_EQ(out.last_page.at(50, 101), 4);
    EXPECT_EQ(out.last_page.at(30, 101), 4);
    EXPECT_EQ(headless::count_colour(out.last_page, 2), 0); // exploded: the shape is gone
}

} // namespace
