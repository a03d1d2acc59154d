/*
 * Compares the random generator and the clock with values worked out here. The generator's state
 * has 24 bits, and next_state and fraction repeat its step and its scaling, so a test can predict
 * each draw from a known state. The clock tests set the stub's time and expect whole steps of
 * 1/18.2 second.
 */
#include <bit>
#include <cmath>

#include "runtime.h"
#include "stub_host.h"

namespace {

using Chance = CoreTest;

uint32_t next_state(uint32_t state)
{
    // The product can reach about 48 bits, so it is formed in 64 before the remainder is taken.
    return static_cast<uint32_t>((uint64_t{state} * 16598013 + 12820163) % 16777216);
}

// A float holds 24 significant bits, so the quotient is exact and can be compared for equality.
float fraction(uint32_t state) { return static_cast<float>(state / 16777216.0); }

TEST_F(Chance, FirstValuesFollowTheGeneratorFromItsFirstState)
{
    EXPECT_EQ(random_fraction(), fraction(11837123)); // the well-known first 0.7055475
    uint32_t state = 11837123;
    for (int i = 0; i < 1000; ++i) {
        state = next_state(state);
        ASSERT_EQ(random_fraction(), fraction(state)) << i;
    }
}

struct SeedCase {
    float seed;
    uint32_t upper_16_bits;
};

class Reseed : public Chance, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(Reseed, ReplacesTheUpperBitsAndKeepsTheLowByte)
{
    random_fraction(); // state 0xB49EC3
    random_reseed(GetParam().seed);
    // The low byte is that of the state after one draw. Seed 1 gives 0x3FF0C3, and the next draw
    // steps on from there.
    const uint32_t state = GetParam().upper_16_bits << 8 | 0xC3;
    EXPECT_EQ(random_fraction(), fraction(next_state(state)));
}

// The upper half of the seed's double, folded: (h XOR h >> 16) AND 65535.
INSTANTIATE_TEST_SUITE_P(Seeds, Reseed,
                         ::testing::Values(SeedCase{0.0f, 0x0000},      // h 0x00000000
                                           SeedCase{1.0f, 0x3FF0},      // h 0x3FF00000
                                           SeedCase{-2.0f, 0xC000},     // h 0xC0000000
                                           SeedCase{0.5f, 0x3FE0},      // h 0x3FE00000
                                           SeedCase{43210.0f, 0x59A5})); // h 0x40E51940

TEST_F(Chance, ResetGoesBackToTheFirstState)
{
    const float first = random_fraction();
    // A second draw moves the state further, so the match below depends on the reset.
    random_fraction();
    core_reset();
    EXPECT_EQ(random_fraction(), first);
}

struct ClockCase {
    double seconds;
    float expected;
};

class Clock : public CoreTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clock, CountsInWholeStepsOfOne182th)
{
    stub().seconds_since_midnight = GetParam().seconds;
    EXPECT_EQ(seconds_since_midnight(), GetParam().expected);
}

// Steps are cut, not rounded: 0.05 s is 0.91 steps and gives 0, 1 s is 18.2 and gives 18, while
// 100 s is exactly 1820.
INSTANTIATE_TEST_SUITE_P(
    Times, Clock,
    ::testing::Values(ClockCase{0.0, 0.0f}, ClockCase{0.05, 0.0f},
                      ClockCase{1.0, static_cast<float>(18 / 18.2)},
                      ClockCase{100.0, 100.0f},
                      ClockCase{86399.99, static_cast<float>(1572479 / 18.2)}));

} // namespace
