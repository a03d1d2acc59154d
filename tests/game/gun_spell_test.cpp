// The gun and the spell: the bullet's launch, flight and stops, the fire request that waits
// for the gun, and the spell's 22 steps with the book's three spells.
#include <gtest/gtest.h>

#include "staging.h"
#include "weapon_checks.h"

namespace {

using staging::on_play_page;
using weapon_checks::effects_played;
using weapon_checks::plays_of;

// The gun must be held for bullet_step to do anything; without it, requests and bullets wait.
GameState armed_player(float x, float y, float facing)
{
    GameState s = staging::player_at(x, y, facing);
    s.has_gun = 1;
    return s;
}

// --- the bullet --------------------------------------------------------------------------------

struct LaunchCase {
    // The position includes a move of one pixel. From the player at (100, 50) with facing 1, the
    // bullet is launched at (95, 56) and ends the frame at (94, 56).
    float facing;
    float first_x, first_y; // after the launch frame's own move
};

TEST(Bullet, LaunchesBeyondTheGunLineAndMovesInItsFirstFrame)
{
    const LaunchCase cases[] = {{1, 94, 56}, {2, 108, 51}, {3, 106, 44}, {4, 101, 58}};
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.facing);
        GameState s = armed_player(100, 50, c.facing);
        const auto out = on_play_page([&] {
            fire_key(s);
            bullet_step(s);
        });
        EXPECT_EQ(s.bullet_x, c.first_x);
        EXPECT_EQ(s.bullet_y, c.first_y);
        EXPECT_EQ(s.fire_request, 0);
        EXPECT_EQ(s.bullet_flying, 1);
        // The pixel is read at the position after the move: unlike the grenade, the bullet is
        // drawn where it has just arrived.
        EXPECT_EQ(out.last_page.at(static_cast<int>(c.first_x), static_cast<int>(c.first_y)), 0);
        EXPECT_EQ(plays_of(out, "gun.ogg"), 1);
    }
}

struct StopCase {
    float facing;
    float player_x;
    // Counted from the launch frame, which already moves the bullet. For facing 1 the first step
    // ends at x 94, and 107 more bring it to 94 - 107 = -13 in step 108.
    int steps; // the bullet step in which it stops
    float stop_x, stop_y;
};

// The bullet stops on the first position past its limit and isn't pulled back inside. It must
// still be flying one step earlier, and one extra step after the stop must not move it.
TEST(Bullet, StopsJustPastItsFlightLimitsAndStaysThere)
{
    const StopCase cases[] = {
        {1, 100, 108, -13, 56}, // the last drawing is off the page
        {2, 300, 219, 526, 51},
        {3, 100, 58, 106, -13},
        {4, 100, 269, 101, 326},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.facing);
        GameState s = armed_player(c.player_x, 50, c.facing);
        on_play_page([&] {
            fire_key(s);
            for (int step = 1; step < c.steps; ++step) bullet_step(s);
            EXPECT_EQ(s.bullet_flying, 1);
            bullet_step(s);
            EXPECT_EQ(s.bullet_flying, 0);
            bullet_step(s);
        });
        EXPECT_EQ(s.bullet_x, c.stop_x);
        EXPECT_EQ(s.bullet_y, c.stop_y);
    }
}

// The direction is read from the player at each step, so a bullet in the air turns with him. Three
// steps with facing 1 reach (92, 56), and the next one with facing 3 goes up to (92, 55). A new
// shot then takes the same bullet back to the muzzle, although it was still flying.
TEST(Bullet, TurnsWithThePlayerAndRestartsOnANewShot)
{
    GameState s = armed_player(100, 50, 1);
    on_play_page([&] {
        fire_key(s);
        for (int step = 0; step < 3; ++step) bullet_step(s);
        s.facing = 3;
        bullet_step(s);
        EXPECT_EQ(s.bullet_x, 92);
        EXPECT_EQ(s.bullet_y, 55);
        fire_key(s);
        bullet_step(s);
    });
    EXPECT_EQ(s.bullet_x, 106);
    EXPECT_EQ(s.bullet_y, 44);
}

// The request is kept while there is no gun, and the step after the pickup launches it from the
// player at (180, 140) to (188, 141). No sound is heard even then, because gun.ogg belongs to the
// key press with the gun in hand, not to the launch.
TEST(Bullet, RequestWithoutTheGunWaitsSilentlyForThePickup)
{
    GameState s;
    s.player_x = 180;
    s.player_y = 140;
    s.facing = 2;
    s.room = 8;
    s.gun_present = 1;
    s.bullet_x = 60;
    s.bullet_y = 60;
    s.bullet_flying = 1; // left flying on an earlier level: frozen until the gun is held
    const auto out = on_play_page([&] {
        fire_key(s);
        bullet_step(s);
        EXPECT_EQ(s.fire_request, 1);
        EXPECT_EQ(s.bullet_x, 60);
        gun_pickup(s);
        bullet_step(s);
    });
    EXPECT_EQ(s.bullet_x, 188);
    EXPECT_EQ(s.bullet_y, 141);
    EXPECT_EQ(s.fire_request, 0);
    // The old bullet has left no mark at (60, 60): it wasn't drawn while frozen, and the launch
    // gave it a new position.
    EXPECT_EQ(out.last_page.at(60, 60), 120);
    EXPECT_EQ(effects_played(out), 0);
}

// Two "s" in one poll loop: two shots heard, one launch. The bullet moves on from the launch
// frame instead of being put back at the muzzle.
TEST(Bullet, TwoShotsInOneFrameLaunchOnce)
{
    GameState s;
    std::vector<float> bullet_x_at_frame;
    headless::Scenario run;
    staging::from_start(run)
        .on_frame(2, [&](const Page&) { s.has_gun = 1; })
        .press_at(2, 1, "ss")
        .on_frame([&](int frame, const Page&) {
            // The state is read at the head of each frame, before that frame's own stages run.
            // Recording starts at frame 3, the first one after the key presses.
            if (frame >= 3) bullet_x_at_frame.push_back(s.bullet_x);
        })
        .stop_at_frame(5);
    const auto out = run.run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::stopped);
    // At the head of frame 3 the bullet hasn't been launched yet, at frame 4 it has made its first
    // move to 244, and at frame 5 it is at 243. A second launch would have shown 244 twice.
    EXPECT_EQ(bullet_x_at_frame, (std::vector<float>{0, 244, 243}));
    ASSERT_EQ(plays_of(out, "gun.ogg"), 2);
    for (const auto& event : out.sounds)
        if (event.file == "gun.ogg") {
            EXPECT_EQ(event.frame, 2);
        }
}

// --- the spell ---------------------------------------------------------------------------------

GameState with_spell_book()
{
    // The background starts at 120 so that the change to 15 during a spell and the return
    // afterwards can both be seen.
    GameState s;
    s.has_spell_book = 1;
    s.background_colour = 120;
    return s;
}

// Brings the slots back to life before a step, so that a step which failed to wipe them would be
// noticed.
void revive_all_slots(GameState& s)
{
    for (int slot = 1; slot <= 6; ++slot) s.demon_alive(slot) = 1;
}

// Steps 1 to 21 keep the background at 15 and kill whatever is alive; step 22 ends the spell,
// restores 120 and pays 300 in one sum. Wiped demons pay nothing by themselves, so the score is
// still 0 after step 21.
TEST(Spell, LastsTwentyTwoStepsWipingEverySlotAndPaysAtTheEnd)
{
    GameState s = with_spell_book();
    s.demon_hits(2) = 3;
    const auto out = on_play_page([&] {
        spell_key(s);
        for (int step = 1; step <= 21; ++step) {
            revive_all_slots(s);
            spell_step(s);
            ASSERT_EQ(s.background_colour, 15);
            ASSERT_EQ(s.spell_active, 1);
            for (int slot = 1; slot <= 6; ++slot) ASSERT_EQ(s.demon_alive(slot), 0);
        }
        EXPECT_EQ(s.score, 0);
        spell_step(s);
    });
    EXPECT_EQ(s.spell_active, 0);
    EXPECT_EQ(s.spell_frames, 0);
    EXPECT_EQ(s.background_colour, 120);
    EXPECT_EQ(s.score, 300);
    EXPECT_EQ(s.spells_cast, 1);
    EXPECT_EQ(s.has_spell_book, 1);
    // The spell clears the alive flag only; the hits recorded for the slot stay as they were.
    EXPECT_EQ(s.demon_hits(2), 3);
    EXPECT_EQ(plays_of(out, "magic.ogg"), 1);
}

// The second key press is heard but leaves the frame count alone: 10 steps before it and 12 after
// it make the usual 22. The pay is a single 300.
TEST(Spell, CastingAgainDuringASpellDoesNotLengthenIt)
{
    GameState s = with_spell_book();
    const auto out = on_play_page([&] {
        spell_key(s);
        for (int step = 0; step < 10; ++step) spell_step(s);
        spell_key(s);
        for (int step = 0; step < 12; ++step) spell_step(s);
    });
    EXPECT_EQ(s.spell_active, 0);
    EXPECT_EQ(s.score, 300);
    EXPECT_EQ(plays_of(out, "magic.ogg"), 2);
}

TEST(Spell, TheThirdSpellTakesTheBookAway)
{
    GameState s = with_spell_book();
    // Two spells are already counted, so the one cast here is the third. When it ends, the book is
    // gone and the count is back at 0, ready for another book.
    s.spells_cast = 2;
    const auto out = on_play_page([&] {
        spell_key(s);
        for (int step = 0; step < 22; ++step) spell_step(s);
        // With the book gone the key does nothing, which is why magic.ogg is heard once and the
        // score stays at 300.
        spell_key(s);
        spell_step(s);
    });
    EXPECT_EQ(s.has_spell_book, 0);
    EXPECT_EQ(s.spells_cast, 0);
    EXPECT_EQ(s.spell_active, 0);
    EXPECT_EQ(s.score, 300);
    EXPECT_EQ(plays_of(out, "magic.ogg"), 1);
}

TEST(Spell, WithoutABookNothingHappensAndARunningSpellWaits)
{
    GameState s;
    s.background_colour = 120;
    const auto out = on_play_page([&] {
        spell_key(s);
        EXPECT_EQ(s.spell_active, 0);
        // The running spell is set through its fields instead of the key, so no sound is expected
        // in this test at all.
        s.spell_active = 1; // a spell left running by the level before
        s.spell_frames = 5;
        revive_all_slots(s);
        spell_step(s);
        EXPECT_EQ(s.spell_frames, 5);
        EXPECT_EQ(s.demon_alive(1), 1);
        EXPECT_EQ(s.background_colour, 120);
        s.has_spell_book = 1;
        // The spell stood at 5 frames while the book was missing, and 22 - 5 = 17 steps finish it.
        // It then pays the full 300, just like a spell that never paused.
        for (int step = 0; step < 17; ++step) spell_step(s);
    });
    EXPECT_EQ(s.spell_active, 0);
    EXPECT_EQ(s.score, 300);
    EXPECT_EQ(effects_played(out), 0);
}

} // namespace
