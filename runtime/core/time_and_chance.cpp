// The time of day in the PC timer's steps and the 24-bit random number generator.
#include <bit>
#include <cmath>

#include "internal.h"

namespace {

constexpr double timer_ticks_per_second = 18.2;
constexpr uint32_t first_state = 327680;
constexpr uint32_t state_mask = 0xFFFFFF;

uint32_t state = first_state;

} // namespace

void reset_random() { state = first_state; }

float seconds_since_midnight(SourceLine at)
{
    return run_step(at, [] {
        // Whole ticks only: 1.0 s is 18.2 ticks, floored to 18, giving about 0.989.
        const double ticks = std::floor(host_seconds_since_midnight() * timer_ticks_per_second);
        return static_cast<float>(ticks / timer_ticks_per_second);
    });
}

float random_fraction(SourceLine at)
{
    return run_step(at, [] {
        // Wrapping at 2^32 does no harm: the mask keeps just the low 24 bits.
        state = (state * 16598013u + 12820163u) & state_mask;
        // 24 bits fit a float exactly, so the result stays below 1.
        return static_cast<float>(state) / 16777216.0f;
    });
}

void random_reseed(float seed, SourceLine at)
{
    run_step(at, [&] {
        const auto upper_half =
            static_cast<uint32_t>(std::bit_cast<uint64_t>(static_cast<double>(seed)) >> 32);
        const uint32_t hash = (upper_half ^ (upper_half >> 16)) & 0xFFFF;
        // The old low byte survives, so a seed alone does not fix the sequence; seed 1 hashes to
        // 0x3FF0.
        state = hash << 8 | (state & 0xFF);
    });
}
