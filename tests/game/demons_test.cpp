// The demon section: guard, respawn, drawing, bullet hits, contact and the chase.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "staging.h"

namespace {

using headless::SoundEvent;

// A level with two active slots placed well away from the player at (250,107), the bullet
// parked and a chase step in every frame.
GameState two_demons()
{
    GameState s = staging::bare_level();
    s.demon_count = 2;
    s.demon_step_period = 1;
    // Three hits to kill let a demon survive a single bullet hit, unless a test lowers this or
    // starts with hits already counted.
    s.hits_to_kill = 3;
    for (int slot = 1; slot <= 2; ++slot) {
        s.demon_alive(slot) = 1;
        // Slot 1 stands at (40,40) and slot 2 at (80,40), both left of the player, so the first
        // chase step takes slot 1 to x 42.
        s.demon_x(slot) = 40 * static_cast<float>(slot);
        s.demon_y(slot) = 40;
    }
    return s;
}

std::vector<SoundEvent> once(const std::string& file, int times)
{
    // Zero times gives an empty list, so the same comparison can also prove that no effect was
    // played.
    return std::vector<SoundEvent>(static_cast<size_t>(times), SoundEvent{"once", file, 0, 0});
}

// The effects played once, without the run's closing of the sound output.
std::vector<SoundEvent> effects(const headless::Outcome& out)
{
    // The order of the events is kept, which lets a test check which of two effects came first.
    std::vector<SoundEvent> played;
    for (const SoundEvent& event : out.sounds)
        if (event.op == "once") played.push_back(event);
    return played;
}

// Black pixels anywhere on the page: demons are drawn in black on the play background.
int demon_pixels(const Page& page) { return headless::count_colour(page, 0); }

TEST(DemonShape, IsDrawnAtItsCorner)
{
    GameState s = two_demons();
    s.demon_count = 2;
    s.demon_x(2) = 500; // off the page: clipped away
    // The section also chases in this frame, yet the picture is found at the old corner (40,40): a
    // demon is drawn before it steps.
    const auto out = staging::on_play_page([&] { demon_section(s); });
    const std::vector<std::string> expected = {".X.X.X.", ".X.X.X.", "XXXXXXX", "XXXXXXX",
                                               "XXXXXXX", ".X.X.X.", ".X.X.X."};
    EXPECT_EQ(staging::picture(out.last_page, 40, 40, 7, 7, {{120, '.'}, {0, 'X'}}), expected);
    // Four rows of 3 pixels and three rows of 7 make 33. A larger count would mean that something
    // of slot 2 reached the page.
    EXPECT_EQ(demon_pixels(out.last_page), 33);
}

// --- Guard ----------------------------------------------------------------------------------

struct Place {
    const char* name;
    float room, level, in_empty_house;
    bool demon_free;
};

class GuardTest : public testing::TestWithParam<Place> {};

TEST_P(GuardTest, SkipsTheWholeSectionInDemonFreePlaces)
{
    const Place& place = GetParam();
    GameState s = two_demons();
    s.room = place.room;
    s.level = place.level;
    s.in_empty_house = place.in_empty_house;
    // With the counter at 5 of 12 a section that runs only counts on to 6, and no chase step moves
    // the demons.
    s.demon_step_period = 12;
    s.demon_step_counter = 5;
    // Slot 2 is destroyed and the bullet lies on slot 1's corner, so respawn, bullet test, drawing
    // and step counter would each leave a trace if the section ran.
    s.demon_alive(2) = 0;
    s.bullet_x = s.demon_x(1);
    s.bullet_y = s.demon_y(1);
    const GameState before = s;
    const auto out = staging::on_play_page([&] { demon_section(s); });
    if (place.demon_free) {
        EXPECT_EQ(s.demon_step_counter, 5);
        EXPECT_EQ(s.demon_alive(2), 0) << "no respawn";
        EXPECT_EQ(s.demon_hits(1), 0) << "no bullet test";
        EXPECT_EQ(s.demon_x, before.demon_x);
        EXPECT_EQ(demon_pixels(out.last_page), 0);
    } else {
        EXPECT_EQ(s.demon_step_counter, 6);
        EXPECT_EQ(s.demon_alive(2), 1);
        EXPECT_EQ(s.demon_hits(1), 1);
        EXPECT_GT(demon_pixels(out.last_page), 0);
    }
}

// Each place where demons do appear differs in a single value from a demon-free one: the house
// flag 0 instead of 1, level 9 instead of 8, or level 8 instead of 7. A guard that looks at the
// room alone fails here.
INSTANTIATE_TEST_SUITE_P(
    Places, GuardTest,
    testing::Values(Place{"empty_house", 5, 3, 1, true}, Place{"final_house_room", 15, 8, 0, true},
                    Place{"star_portal_room", -2, 7, 0, true},
                    Place{"empty_house_room_outside", 5, 3, 0, false},
                    Place{"room_15_on_level_9", 15, 9, 0, false},
                    Place{"room_minus_2_on_level_8", -2, 8, 0, false}),
    [](const testing::TestParamInfo<Place>& info) { return info.param.name; });

TEST(ActiveSlots, OnlySlotsUpToTheDemonCountTakePart)
{
    GameState s = two_demons();
    s.demon_count = 3;
    for (int slot = 3; slot <= 6; ++slot) {
        // Slots 3 to 6 get x 110, 140, 170 and 200, far enough apart that no two shapes overlap
        // and the pixel count stays exact.
        s.demon_x(slot) = 20 + 30 * static_cast<float>(slot);
        s.demon_y(slot) = 120;
    }
    s.demon_alive(3) = 1;
    // Slot 4 would respawn and slot 5 would chase and be drawn if the section looked past the
    // count of 3.
    s.demon_alive(4) = 0;
    s.demon_alive(5) = 1;
    const GameState before = s;
    const auto out = staging::on_play_page([&] { demon_section(s); });
    EXPECT_EQ(s.demon_alive(4), 0);
    EXPECT_EQ(s.demon_alive(5), 1);
    for (int slot = 4; slot <= 6; ++slot) {
        EXPECT_EQ(s.demon_x(slot), before.demon_x(slot)) << "slot " << slot;
        EXPECT_EQ(s.demon_y(slot), before.demon_y(slot)) << "slot " << slot;
    }
    EXPECT_EQ(s.demon_x(3), before.demon_x(3) + 2) << "slot 3 chases";
    EXPECT_EQ(demon_pixels(out.last_page), 3 * 33);
}

// --- Respawn --------------------------------------------------------------------------------

// The run-time generator, so the test knows which side each re-seeded toss must give.
struct Generator {
    uint32_t state = 327680;
    void reseed(float seed)
    {
        // The seed is folded from the bits of a double, so the float is widened first; copying the
        // float's own four bytes would give another state.
        double wide = seed;
        uint64_t bits = 0;
        std::memcpy(&bits, &wide, sizeof bits);
        const auto upper = static_cast<uint32_t>(bits >> 32);
        // The two halves of the upper word are folded into 16 bits and replace the top of the
        // 24-bit state. The low byte survives, so reseeding with the same clock does not repeat
        // the same toss.
        state = ((upper ^ (upper >> 16)) & 0xFFFF) << 8 | (state & 0xFF);
    }
    float fraction()
    {
        // The state stays within 24 bits, which a float holds exactly, so the quotient is at least
        // 0 and never rounds up to 1. The low byte depends only on the previous low byte: from 0
        // it goes to 195, then to 122.
        state = (state * 16598013u + 12820163u) & 0xFFFFFF;
        return static_cast<float>(state) / 16777216.0f;
    }
};

TEST(Respawn, PlacesEachDestroyedSlotOnTheSideOfItsOwnReseededToss)
{
    for (const double noon_offset : {0.0, 1234.5, 20000.25}) {
        GameState s = staging::bare_level();
        s.demon_count = 6;
        s.demon_hits(3) = 2;
        float clock = 0;
        headless::Scenario scenario;
        scenario.clock(43200 + noon_offset, 1e-6).run([&] {
            // The clock is read just before the section so the test can seed its own generator
            // alike. Near 43200 a float's steps are 1/256 of a second, so a much smaller advance
            // between the two readings is normally rounded away.
            clock = seconds_since_midnight();
            demon_section(s);
        });
        // One generator serves the six slots in order, because each toss depends on the low byte
        // the previous one left. A fresh generator per slot would predict the same side for them
        // all.
        Generator generator;
        for (int slot = 1; slot <= 6; ++slot) {
            generator.reseed(clock);
            // Twice the fraction, rounded down, is 0 or 1: 0.4 gives side 0 and y -30, 0.6 gives
            // side 1 and y 350.
            const float side = std::floor(2 * generator.fraction());
            EXPECT_EQ(s.demon_respawn_side(slot), side) << "slot " << slot;
            EXPECT_EQ(s.demon_y(slot), side == 0 ? -30 : 350) << "slot " << slot;
            // Still -12 at the end of the section, so no chase step has moved the slot in this
            // frame.
            EXPECT_EQ(s.demon_x(slot), -12);
            EXPECT_EQ(s.demon_alive(slot), 1);
        }
        EXPECT_EQ(s.demon_hits(3), 2) << "a respawn keeps the hits";
    }
}

TEST(Respawn, TheFirstFrameOfTheRunPlacesLevelOnesTwoDemons)
{
    GameState s;
    headless::Scenario scenario;
    staging::from_start(scenario).stop_at_frame(2);
    const auto out = scenario.run([&] { game_main(s); });
    ASSERT_EQ(out.reason, headless::Reason::stopped);
    for (int slot = 1; slot <= 2; ++slot) {
        EXPECT_EQ(s.demon_alive(slot), 1) << "slot " << slot;
        EXPECT_EQ(s.demon_x(slot), -12) << "slot " << slot;
        // The toss itself is not predicted here; y only has to agree with the side the slot
        // recorded.
        EXPECT_EQ(s.demon_y(slot), s.demon_respawn_side(slot) == 0 ? -30 : 350) << "slot " << slot;
    }
    // Slots beyond level one's two demons must keep their initial zeros, which tells them from
    // slots that were placed.
    for (int slot = 3; slot <= 6; ++slot) {
        EXPECT_EQ(s.demon_alive(slot), 0) << "slot " << slot;
        EXPECT_EQ(s.demon_y(slot), 0) << "slot " << slot;
    }
}

// --- Bullet hits ----------------------------------------------------------------------------

struct BulletCase {
    float dx, dy; // bullet relative to the demon's corner
    bool hits;
};

TEST(BulletHit, CountsInsideTheNineByNineBoxOnly)
{
    // Offsets 0 to 8 count on both axes, while -1 and 9 miss. The hit at offset 0 also shows that
    // the bullet is tested before the chase: once the demon stood at x 42, a bullet at 40 would
    // lie outside.
    const BulletCase cases[] = {{0, 0, true},   {8, 8, true},   {8, 0, true},   {0, 8, true},
                                {4, 4, true},   {9, 0, false},  {0, 9, false},  {-1, 0, false},
                                {0, -1, false}, {8, -1, false}, {9, 9, false}};
    for (const BulletCase& c : cases) {
        GameState s = two_demons();
        s.bullet_flying = 1;
        s.bullet_x = s.demon_x(1) + c.dx;
        s.bullet_y = s.demon_y(1) + c.dy;
        staging::on_play_page([&] { demon_section(s); });
        const std::string where = "bullet at +" + std::to_string(c.dx) + ",+" + std::to_string(c.dy);
        EXPECT_EQ(s.demon_hits(1), c.hits ? 1 : 0) << where;
        EXPECT_EQ(s.bullet_flying, c.hits ? 0 : 1) << where;
        // A bullet that hits is parked at (800,800); one that misses keeps its place.
        EXPECT_EQ(s.bullet_x, c.hits ? 800 : 40 + c.dx) << where;
        EXPECT_EQ(s.bullet_y, c.hits ? 800 : 40 + c.dy) << where;
        EXPECT_EQ(s.demon_alive(1), 1) << where;
    }
}

TEST(BulletHit, TheBulletsStartPositionHitsADemonOverTheCorner)
{
    GameState s = two_demons();
    s.bullet_x = 0;
    s.bullet_y = 0;
    // The bullet at (0,0) then lies 8 right of and 3 below the demon's corner, on the last column
    // that still counts.
    s.demon_x(1) = -8;
    s.demon_y(1) = -3;
    staging::on_play_page([&] { demon_section(s); });
    EXPECT_EQ(s.demon_hits(1), 1);
    EXPECT_EQ(s.bullet_x, 800);
}

struct KillCase {
    float hits_before, hits_to_kill;
    bool destroyed;
    float hits_after;
};

TEST(BulletHit, DestroysExactlyAtHitsToKill)
{
    // The new count must equal hits_to_kill: 2 + 1 = 3 destroys and clears the hits, but 3 + 1 = 4
    // against a limit of 1 has passed it and the demon lives on.
    const KillCase cases[] = {{0, 3, false, 1}, {1, 3, false, 2}, {2, 3, true, 0},
                              {0, 1, true, 0},  {3, 1, false, 4}};
    for (const KillCase& c : cases) {
        GameState s = two_demons();
        s.score = 1000;
        s.hits_to_kill = c.hits_to_kill;
        s.demon_hits(1) = c.hits_before;
        s.bullet_x = s.demon_x(1) + 3;
        s.bullet_y = s.demon_y(1) + 3;
        const auto out = staging::on_play_page([&] { demon_section(s); });
        const std::string which =
            "hits " + std::to_string(c.hits_before) + " of " + std::to_string(c.hits_to_kill);
        EXPECT_EQ(s.demon_hits(1), c.hits_after) << which;
        EXPECT_EQ(s.demon_alive(1), c.destroyed ? 0 : 1) << which;
        EXPECT_EQ(s.score, c.destroyed ? 1025 : 1000) << which;
        EXPECT_EQ(effects(out), once("demon.ogg", c.destroyed ? 1 : 0)) << which;
        // A destroyed slot is moved like a living one. It also stays destroyed until a later
        // section, because the respawn comes before the bullet test.
        EXPECT_EQ(s.demon_x(1), 42) << which << ": the slot still chases in this frame";
    }
}

// --- Contact --------------------------------------------------------------------------------

TEST(Contact, CostsOneEnergyOnlyOnTheExactCorner)
{
    struct Offset {
        float dx, dy;
        bool touches;
    };
    for (const Offset o : {Offset{0, 0, true}, Offset{1, 0, false}, Offset{-1, 0, false},
                           Offset{0, 1, false}, Offset{0, -1, false}}) {
        GameState s = two_demons();
        // A period of 12 leaves the demon where it was put, so the offset under test is the only
        // one the section sees.
        s.demon_step_period = 12;
        s.demon_x(1) = s.player_x + o.dx;
        s.demon_y(1) = s.player_y + o.dy;
        const auto out = staging::on_play_page([&] { EXPECT_FALSE(demon_section(s)); });
        // The staged energy is 78. A touch takes one and destroys the demon, and an offset of a
        // single pixel on either axis costs nothing.
        EXPECT_EQ(s.energy, o.touches ? 77 : 78);
        EXPECT_EQ(s.demon_alive(1), o.touches ? 0 : 1);
        EXPECT_EQ(effects(out), once("hit.ogg", o.touches ? 1 : 0));
    }
}

TEST(Contact, HitComesBeforeContactInTheSamePass)
{
    GameState s = two_demons();
    // One hit is enough here, so the bullet destroys the demon earlier in the pass. The contact
    // still costs energy, so it does not depend on the slot being alive after the bullet test.
    s.hits_to_kill = 1;
    s.demon_x(1) = s.player_x;
    s.demon_y(1) = s.player_y;
    s.bullet_x = s.player_x + 2;
    s.bullet_y = s.player_y + 2;
    const auto out = staging::on_play_page([&] { demon_section(s); });
    const std::vector<SoundEvent> expected = {{"once", "demon.ogg", 0, 0}, {"once", "hit.ogg", 0, 0}};
    EXPECT_EQ(effects(out), expected);
    EXPECT_EQ(s.score, 25);
    EXPECT_EQ(s.energy, 77);
}

struct LastEnergyCase {
    float energy;
    bool game_over;
    float energy_after;
    float slot_2_alive;
    int hits_heard;
};

TEST(Contact, EmptyingTheEnergyEndsTheSectionAtOnce)
{
    // Both demons stand on the player. Energy 1 is gone at slot 1, so slot 2 stays alive and one
    // hit is heard; energy 2 lasts until slot 2; energy 3 leaves 1 and the section runs to its
    // end.
    const LastEnergyCase cases[] = {{1, true, 0, 1, 1}, {2, true, 0, 0, 2}, {3, false, 1, 0, 2}};
    for (const LastEnergyCase& c : cases) {
        GameState s = two_demons();
        s.energy = c.energy;
        s.demon_step_period = 12;
        s.demon_step_counter = 4;
        for (int slot = 1; slot <= 2; ++slot) {
            s.demon_x(slot) = s.player_x;
            s.demon_y(slot) = s.player_y;
        }
        bool over = false;
        const auto out = staging::on_play_page([&] { over = demon_section(s); });
        const std::string which = "energy " + std::to_string(c.energy);
        EXPECT_EQ(over, c.game_over) << which;
        EXPECT_EQ(s.energy, c.energy_after) << which;
        EXPECT_EQ(s.demon_alive(1), 0) << which;
        EXPECT_EQ(s.demon_alive(2), c.slot_2_alive) << which;
        EXPECT_EQ(effects(out), once("hit.ogg", c.hits_heard)) << which;
        // The counter moves on after the slots are handled, so a section ended by the last energy
        // leaves it at 4.
        EXPECT_EQ(s.demon_step_counter, c.game_over ? 4 : 5) << which;
    }
}

// --- Chase ----------------------------------------------------------------------------------

// Runs chase steps (one per section) with the player standing still; returns the step count
// after which the slot first stood on the player, or 0.
int steps_to_reach(GameState& s, int slot, int most)
{
    int reached = 0;
    staging::on_play_page([&] {
        // The loop must stop on arrival: the next section would count a contact and destroy the
        // demon. A result of 0 means it did not arrive within the given steps.
        for (int step = 1; step <= most && reached == 0; ++step) {
            demon_section(s);
            if (s.demon_x(slot) == s.player_x && s.demon_y(slot) == s.player_y) reached = step;
        }
    });
    return reached;
}

TEST(Chase, FromEitherRespawnPointReachesThePlayerIn131Steps)
{
    for (const float respawn_y : {-30.0f, 350.0f}) {
        GameState s = two_demons();
        s.demon_x(1) = -12;
        s.demon_y(1) = respawn_y;
        // In x the way is 262 pixels, from -12 to 250, and at two pixels a step that takes 131
        // steps. The ways in y, 137 and 243 pixels, are shorter and do not decide the count.
        EXPECT_EQ(steps_to_reach(s, 1, 400), 131) << "from y " << respawn_y;
    }
}

TEST(Chase, StepsOnlyEveryStepPeriodFrames)
{
    GameState s = two_demons();
    s.demon_step_period = 3;
    std::vector<float> xs;
    staging::on_play_page([&] {
        for (int frame = 1; frame <= 7; ++frame) {
            demon_section(s);
            xs.push_back(s.demon_x(1));
        }
    });
    // The counter reaches 3 in frames 3 and 6, where x grows by 2 and the count starts again.
    // Frame 7 then leaves it at 1.
    EXPECT_EQ(xs, (std::vector<float>{40, 40, 42, 42, 42, 44, 44}));
    EXPECT_EQ(s.demon_step_counter, 1);
}

struct RestCase {
    float dx, dy; // start relative to the player
    bool reaches;
};

TEST(Chase, DemonsAtOddDistancesRestBesideThePlayer)
{
    // With both distances odd the demon ends one pixel left of and above the player, even when it
    // starts below and to the right as from (5,7). One even distance is enough for it to arrive.
    const RestCase cases[] = {{-3, -5, false}, {-1, -1, false}, {5, 7, false}, {-7, 3, false},
                              {-1, 0, true},   {0, 3, true},    {-4, -6, true}, {6, -3, true}};
    for (const RestCase& c : cases) {
        GameState s = two_demons();
        s.demon_x(1) = s.player_x + c.dx;
        s.demon_y(1) = s.player_y + c.dy;
        // Forty steps are plenty for these starts, while slot 2, 170 pixels away in x, cannot
        // arrive in that time and take energy itself.
        const int reached = steps_to_reach(s, 1, 40);
        const std::string which = "from +" + std::to_string(c.dx) + ",+" + std::to_string(c.dy);
        if (c.reaches) {
            EXPECT_GT(reached, 0) << which;
        } else {
            EXPECT_EQ(reached, 0) << which;
            EXPECT_EQ(s.demon_x(1), s.player_x - 1) << which;
            EXPECT_EQ(s.demon_y(1), s.player_y - 1) << which;
            EXPECT_EQ(s.energy, 78) << which;
        }
    }
}

TEST(Chase, ADemonThatReachesThePlayerTouchesInTheNextPass)
{
    GameState s = two_demons();
    // One pixel short in x and level in y, the demon closes the gap with a step of 1 rather than
    // 2.
    s.demon_x(1) = s.player_x - 1;
    s.demon_y(1) = s.player_y;
    staging::on_play_page([&] {
        demon_section(s);
        EXPECT_EQ(s.demon_x(1), s.player_x);
        // Contact is tested before the chase, so arriving costs nothing yet; the second section
        // finds the demon on the player and takes the energy.
        EXPECT_EQ(s.energy, 78);
        demon_section(s);
        EXPECT_EQ(s.energy, 77);
    });
}

} // namespace
