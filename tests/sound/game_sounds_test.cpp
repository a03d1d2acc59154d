// The game's ten sounds as the build makes them: each decodes, lasts as long as its use needs,
// sits at a moderate level, and the tunes that loop join their end to their start smoothly.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "pcm_sound.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

struct GameSound {
    const char* file;
    double min_seconds;
    double max_seconds;
    bool loops;
};

constexpr GameSound game_sounds[] = {
    {"background.ogg", 30, 60, true}, {"theend.ogg", 20, 40, true},
    {"gameover.ogg", 2, 4, false},    {"win.ogg", 2, 4, false},
    {"gun.ogg", 0.1, 1, false},       {"grenade.ogg", 0.5, 3, false},
    {"holy.ogg", 0.3, 3, false},      {"demon.ogg", 0.3, 2, false},
    {"hit.ogg", 0.1, 1, false},       {"magic.ogg", 0.3, 3, false},
};

double to_unit(int16_t sample) {
    return sample / 32768.0;
}

double peak_level(const PcmSound& sound) {
    int peak = 0;
    for (const int16_t sample : sound.samples) peak = std::max(peak, std::abs(int{sample}));
    return peak / 32768.0;
}

double rms_level(const PcmSound& sound) {
    double sum = 0;
    for (const int16_t sample : sound.samples) sum += to_unit(sample) * to_unit(sample);
    return std::sqrt(sum / static_cast<double>(sound.samples.size()));
}

// The largest jump from the last frame to the first, against the largest between neighbours
// anywhere in the tune: a click at the seam would stand out.
double seam_jump(const PcmSound& sound) {
    const size_t channels = static_cast<size_t>(sound.channels);
    const size_t last = sound.samples.size() - channels;
    double jump = 0;
    for (size_t c = 0; c < channels; ++c)
        jump = std::max(jump,
                        std::abs(to_unit(sound.samples[last + c]) - to_unit(sound.samples[c])));
    return jump;
}

double largest_step(const PcmSound& sound) {
    const size_t channels = static_cast<size_t>(sound.channels);
    double step = 0;
    for (size_t i = channels; i < sound.samples.size(); ++i)
        step = std::max(step, std::abs(to_unit(sound.samples[i]) -
                                       to_unit(sound.samples[i - channels])));
    return step;
}

TEST(GameSounds, EachDecodesWithItsLengthAndAModerateLevel) {
    for (const GameSound& game_sound : game_sounds) {
        SCOPED_TRACE(game_sound.file);
        const std::optional<PcmSound> sound = decode_ogg_file(program_folder() / game_sound.file);
        ASSERT_TRUE(sound);
        const double seconds =
            static_cast<double>(sound->samples.size()) / sound->channels / output_rate;
        EXPECT_GE(seconds, game_sound.min_seconds);
        EXPECT_LE(seconds, game_sound.max_seconds);
        EXPECT_GT(peak_level(*sound), 0.3);
        EXPECT_LT(peak_level(*sound), 0.8) << "room below clipping";
        EXPECT_GT(rms_level(*sound), 0.08) << "as loud as the others";
        EXPECT_LT(rms_level(*sound), 0.25) << "as quiet as the others";
        if (game_sound.loops) {
            EXPECT_LT(seam_jump(*sound), 0.25 * largest_step(*sound));
        }
    }
}

} // namespace
