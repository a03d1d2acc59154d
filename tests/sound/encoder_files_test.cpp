// Every sound an encoder makes loads whole, whatever its rate, channels, quality and content, up
// to ten minutes: digital silence at a high rate on many channels, the most sound an encoder
// makes of a byte, included. A load holds the sound once, not a copy per step.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include "pcm_sound.h"
#include "sound_test_support.h"

using namespace sound_test;

namespace {

// What sox makes of nothing: a tone, noise, or digital silence (no dither).
enum class Content { tone, noise, silence };

struct EncoderFile {
    Content content;
    int rate;
    int channels;
    int quality; // sox's -C: -1 to 10
    int seconds;
};

std::string name_of(const EncoderFile& file) {
    constexpr const char* contents[] = {"tone", "noise", "silence"};
    std::ostringstream name;
    name << contents[static_cast<int>(file.content)] << '_' << file.rate << "Hz_"
         << file.channels << "ch_q" << (file.quality < 0 ? "minus" : "") << std::abs(file.quality)
         << '_' << file.seconds << 's';
    return name.str();
}

std::filesystem::path encode(const EncoderFile& file) {
    const std::string length = std::to_string(file.seconds);
    const std::string effects[] = {"synth " + length + " sine 440 vol 0.5",
                                   "synth " + length + " whitenoise vol 0.5", "trim 0 " + length};
    return make_ogg(name_of(file) + ".ogg", file.rate, file.channels,
                    effects[static_cast<int>(file.content)],
                    "-D -C " + std::to_string(file.quality));
}

double peak_level(const PcmSound& sound) {
    int peak = 0;
    for (const int16_t sample : sound.samples) peak = std::max(peak, std::abs(int{sample}));
    return peak / 32768.0;
}

void expect_whole_sound(const EncoderFile& file) {
    const std::filesystem::path path = encode(file);
    const std::optional<PcmSound> sound = decode_ogg_file(path);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(holds_ogg_sound(path));
    EXPECT_EQ(sound->channels, std::min(file.channels, 2));
    EXPECT_EQ(sound->samples.size(),
              static_cast<size_t>(file.seconds) * output_rate * static_cast<size_t>(sound->channels));
    if (file.content == Content::silence)
        EXPECT_EQ(peak_level(*sound), 0);
    else
        EXPECT_GT(peak_level(*sound), 0.25);
}

// Two seconds of each content, rate, channel count and quality.
using ShortFile = std::tuple<Content, int, int, int>;

EncoderFile two_seconds_of(const ShortFile& file) {
    const auto [content, rate, channels, quality] = file;
    return {content, rate, channels, quality, 2};
}

std::string short_name(const testing::TestParamInfo<ShortFile>& info) {
    return name_of(two_seconds_of(info.param));
}

class ShortEncoderFile : public testing::TestWithParam<ShortFile> {};

TEST_P(ShortEncoderFile, LoadsWhole) {
    expect_whole_sound(two_seconds_of(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    RatesChannelsQualities, ShortEncoderFile,
    testing::Combine(testing::Values(Content::tone, Content::noise, Content::silence),
                     testing::Values(8000, 11025, 22050, 44100, 48000, 96000, 192000),
                     testing::Values(1, 2, 6, 8), testing::Values(-1, 10)),
    short_name);

class LongEncoderFile : public testing::TestWithParam<EncoderFile> {};

TEST_P(LongEncoderFile, LoadsWhole) {
    expect_whole_sound(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, LongEncoderFile,
    testing::Values(
        // 42 KB that resampling brings to 26M samples.
        EncoderFile{Content::silence, 8000, 1, 3, 600},
        // A minute of tone that takes 44 KB, and one at 192 kHz that takes 270 KB.
        EncoderFile{Content::tone, 8000, 2, 3, 60}, EncoderFile{Content::tone, 192000, 2, 3, 60},
        // About 5200 samples to a byte of audio: the most an encoder makes of one.
        EncoderFile{Content::silence, 192000, 8, -1, 30}),
    [](const auto& info) { return name_of(info.param); });

// Beyond ten minutes a sound keeps its first ten.
TEST(EncoderFile, LongerThanTenMinutesKeepsItsFirstTen) {
    const std::filesystem::path path = encode({Content::silence, 8000, 1, 3, 660});
    const std::optional<PcmSound> sound = decode_ogg_file(path);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples.size(), size_t{600} * output_rate);
}

// Decoded, mixed down and resampled a piece at a time straight into the sound: the load's peak
// is the sound it yields and a few megabytes, not the decoded stream, then its resampled copy.
TEST(EncoderFile, LoadingHoldsTheSoundOnce) {
    const std::filesystem::path path =
        make_ogg("two_minutes_of_music.ogg", 48000, 2,
                 "synth 120 sawtooth 220 sine 331 synth pinknoise mix vol 0.3", "-C 3");
    const size_t memory_before = peak_memory_bytes();
    const std::optional<PcmSound> sound = decode_ogg_file(path);
    ASSERT_TRUE(sound);
    const size_t sound_bytes = sound->samples.size() * sizeof(int16_t);
    EXPECT_LT(peak_memory_bytes() - memory_before, sound_bytes + (size_t{8} << 20));
}

} // namespace
