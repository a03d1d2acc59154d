// The sound output on a real OpenAL device: OpenAL Soft's wave writer records what plays into a
// file, in real time, and the file is complete once the device closes.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "host.h"
#include "sound_device.h"
#include "sound_test_support.h"
#include "unreadable_files.h"

namespace fs = std::filesystem;
using namespace sound_test;
using namespace std::chrono_literals;

namespace {

constexpr int max_sources = 32;

fs::path recording_file() {
    return temp_folder() / "output.wav";
}

struct Fixtures {
    fs::path tone = make_ogg("tone.ogg", 44100, 1, "synth 0.5 sine 440 vol 0.3");
    fs::path stereo_tone = make_ogg("stereo.ogg", 22050, 2, "synth 0.5 sine 330 vol 0.3");
    fs::path fast_tone = make_ogg("fast.ogg", 48000, 1, "synth 0.5 sine 550 vol 0.3");
    fs::path noise = make_ogg("noise.ogg", 44100, 1, "synth 0.5 whitenoise vol 0.3");
    fs::path click = make_ogg("click.ogg", 44100, 1, "synth 0.03 sine 1000 vol 0.3");
    fs::path background = program_folder() / "background.ogg";
};

class SoundOutputTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        configure_openal("[general]\ndrivers=wave\nsources=" + std::to_string(max_sources) +
                         "\n[wave]\nfile=" + recording_file().string() + "\n");
        fixtures = std::make_unique<Fixtures>();
    }
    static void TearDownTestSuite() { fixtures.reset(); }

    void SetUp() override { host_sound_open(); }
    void TearDown() override { host_sound_close(); }

    // Closes the output, which completes the recording, and opens it again for what follows.
    static Recording record() {
        host_sound_close();
        Recording recording = read_recording(recording_file());
        host_sound_open();
        return recording;
    }

    static inline std::unique_ptr<Fixtures> fixtures;
};

TEST_F(SoundOutputTest, LoadedSoundPlaysOnceAtItsLengthAndLevel) {
    for (const fs::path& file : {fixtures->tone, fixtures->stereo_tone, fixtures->fast_tone}) {
        SCOPED_TRACE(file.filename());
        const int32_t handle = host_sound_load(file);
        ASSERT_GE(handle, 1);
        host_sound_play(handle, false);
        std::this_thread::sleep_for(800ms);
        const Recording recording = record();
        EXPECT_EQ(recording.rate, 44100);
        EXPECT_NEAR(recording.audible_seconds(), 0.5, 0.05);
        // A sine of amplitude 0.3; OpenAL lowers a mono sound by its pan law.
        EXPECT_GT(recording.audible_rms(), 0.5 * 0.3 / std::sqrt(2.0));
        EXPECT_LT(recording.audible_rms(), 1.1 * 0.3 / std::sqrt(2.0));
    }
}

TEST_F(SoundOutputTest, EachHandleNamesItsOwnSound) {
    const int32_t tone = host_sound_load(fixtures->tone);
    const int32_t click = host_sound_load(fixtures->click);
    ASSERT_GE(tone, 1);
    ASSERT_GE(click, 1);
    EXPECT_NE(tone, click);
    host_sound_play(click, false);
    std::this_thread::sleep_for(300ms);
    EXPECT_NEAR(record().audible_seconds(), 0.03, 0.02);
}

TEST_F(SoundOutputTest, LoopedSoundRepeatsUntilStopped) {
    const int32_t handle = host_sound_load(fixtures->tone);
    host_sound_play(handle, true);
    std::this_thread::sleep_for(1300ms);
    host_sound_stop(handle);
    std::this_thread::sleep_for(300ms);
    EXPECT_NEAR(record().audible_seconds(), 1.3, 0.1);
}

TEST_F(SoundOutputTest, PlayStartsAgainFromTheBeginning) {
    const int32_t handle = host_sound_load(fixtures->tone);
    host_sound_play(handle, true);
    std::this_thread::sleep_for(300ms);
    host_sound_play(handle, false);
    std::this_thread::sleep_for(900ms);
    EXPECT_NEAR(record().audible_seconds(), 0.8, 0.08);
}

TEST_F(SoundOutputTest, BackgroundTunePlaysLooped) {
    const int32_t handle = host_sound_load(fixtures->background);
    ASSERT_GE(handle, 1);
    host_sound_play(handle, true);
    std::this_thread::sleep_for(1500ms);
    const Recording recording = record();
    EXPECT_GT(recording.audible_seconds(), 1.3);
    EXPECT_GT(recording.audible_rms(), 0.05);
}

// The tone's first pages hold the stream's headers; its sound begins on the third.
std::string headers_only(const std::string& ogg) {
    const size_t second = ogg.find("OggS", 1);
    return ogg.substr(0, ogg.find("OggS", second + 1));
}

std::string with_byte_flipped(std::string ogg, size_t at) {
    ogg[at] = static_cast<char>(ogg[at] ^ 0x55);
    return ogg;
}

TEST_F(SoundOutputTest, UnreadableFilesGiveHandleZero) {
    const std::string tone = read_file(fixtures->tone);
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    const struct {
        const char* name;
        std::string bytes;
    } unreadable[] = {
        {"empty", ""},
        {"text", "BRINDLEMOOR\r\nnot a sound at all\r\n"},
        {"random bytes", noise},
        {"cut in its headers", tone.substr(0, 200)},
        {"cut in its last page", tone.substr(0, tone.size() - 10)},
        {"headers without sound", headers_only(tone)},
        {"a byte damaged in the headers", with_byte_flipped(tone, 100)},
        {"a byte damaged in the sound", with_byte_flipped(tone, tone.size() / 2)},
    };
    const fs::path file = temp_folder() / "unreadable.ogg";
    for (const auto& [name, bytes] : unreadable) {
        SCOPED_TRACE(name);
        write_file(file, bytes);
        EXPECT_EQ(host_sound_load(file), 0);
    }
    EXPECT_EQ(host_sound_load(temp_folder() / "missing.ogg"), 0);
    EXPECT_GE(host_sound_load(fixtures->tone), 1) << "the output still works";
}

TEST_F(SoundOutputTest, FilesPlayedOnceOverlap) {
    host_sound_play_file_once(fixtures->noise);
    std::this_thread::sleep_for(800ms);
    const Recording once = record();

    host_sound_play_file_once(fixtures->noise);
    host_sound_play_file_once(fixtures->noise);
    std::this_thread::sleep_for(800ms);
    const Recording twice = record();

    EXPECT_NEAR(once.audible_seconds(), 0.5, 0.05);
    EXPECT_NEAR(twice.audible_seconds(), 0.5, 0.05) << "the two plays sound together";
    EXPECT_GT(twice.energy(), 1.6 * once.energy());
    EXPECT_LT(twice.energy(), 4.4 * once.energy());
}

// The worker that loads them survives each and goes on to the next file.
TEST_F(SoundOutputTest, UnreadableFilesPlayedOnceLeaveTheNextOnePlaying) {
    for (const UnreadableFile& unreadable : unreadable_files()) {
        const fs::path file = temp_folder() / (std::string(unreadable.name) + ".ogg");
        unreadable.make(file);
        host_sound_play_file_once(file);
    }
    host_sound_play_file_once(fixtures->click);
    std::this_thread::sleep_for(500ms);
    EXPECT_NEAR(record().audible_seconds(), 0.03, 0.02);
}

// The call takes microseconds; the bound leaves room for a busy machine and still lies far
// below the tenth of a second that decoding the tune takes.
TEST_F(SoundOutputTest, PlayFileOnceReturnsWhileTheFileDecodes) {
    for (int call = 0; call < 2; ++call) {
        const auto start = std::chrono::steady_clock::now();
        host_sound_play_file_once(fixtures->background);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5ms) << "call " << call;
    }
    std::this_thread::sleep_for(600ms);
    EXPECT_GT(record().audible_seconds(), 0.2);
}

// More plays than the device has sources, one after the other: each is freed at its end.
TEST_F(SoundOutputTest, FinishedPlaysFreeTheirSources) {
    for (int play = 0; play < 2 * max_sources; ++play) {
        host_sound_play_file_once(fixtures->click);
        std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_GE(host_sound_load(fixtures->tone), 1);
}

TEST_F(SoundOutputTest, CloseIsIdempotentAndEndsEveryHandle) {
    const int32_t handle = host_sound_load(fixtures->tone);
    host_sound_close();
    host_sound_close();
    host_sound_play(handle, true);
    host_sound_play_file_once(fixtures->tone);
    EXPECT_EQ(host_sound_load(fixtures->tone), 0);
}

} // namespace
