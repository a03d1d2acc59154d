// The sound output on a real OpenAL device: OpenAL Soft's wave writer records what plays into a
// file, in real time, and the file is complete once the device closes.
//
// The tests wait on the recording, not on the clock: it is the output's own time, and a busy
// machine lets the test's clock, the player's worker and the writer's mixing drift apart.
#include <time.h>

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
#include "waits.h"

namespace fs = std::filesystem;
using namespace sound_test;
using namespace std::chrono_literals;

namespace {

constexpr int max_sources = 32;

fs::path recording_file() {
    return temp_folder() / "output.wav";
}

// How far the output has got, in seconds of its own time: the writer writes each block as it
// mixes it.
double output_seconds() {
    return peek_recording(recording_file()).seconds();
}

// Where the output stood when a call took effect: between `earliest` and `latest`. The writer
// mixes 1024 frames at a time and a call takes effect at the next block; the file lags the
// mixing by less than a block, so the call lands at most two blocks past what the file held
// when it returned.
struct OutputMoment {
    double earliest = 0;
    double latest = 0;
};

constexpr double two_blocks_seconds = 2 * 1024 / 44100.0;

template <class Call>
OutputMoment output_moment_of(Call call) {
    const double before = output_seconds();
    call();
    return {before, output_seconds() + two_blocks_seconds};
}

// What the audible-time measure may add or lose: a 10 ms stretch at either end.
constexpr double stretch_slack_seconds = 0.02;

// Sounding from one moment to the other, plus `extra` seconds.
testing::AssertionResult audible_between(const Recording& recording, OutputMoment from,
                                         OutputMoment to, double extra = 0) {
    const double shortest = to.earliest - from.latest + extra - stretch_slack_seconds;
    const double longest = to.latest - from.earliest + extra + stretch_slack_seconds;
    const double audible = recording.audible_seconds();
    if (audible >= shortest && audible <= longest) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "audible for " << audible << " s, not between "
                                       << shortest << " and " << longest << " s";
}

// A recording that has reached `seconds` past the output's present.
auto running_on_for(double seconds) {
    return [until = output_seconds() + seconds](const Recording& recording) {
        return recording.seconds() >= until;
    };
}

// A recording that has sounded for `seconds`.
auto sounding_for(double seconds) {
    return [seconds](const Recording& recording) { return recording.audible_seconds() >= seconds; };
}

// A recording in which something has sounded, with at least `energy` in all, and then fallen
// silent: the sounds played once have played out, however long the worker took to start them.
auto played_out(double energy = 0) {
    return [energy](const Recording& recording) {
        return recording.audible_seconds() > 0 && recording.energy() >= energy &&
               recording.quiet_seconds_at_end() >= 0.2;
    };
}

// The processor time of the calling thread, which a busy machine does not stretch.
std::chrono::nanoseconds thread_time() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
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

    // Lets the output run on until the recording so far is `done`; whether it got there.
    template <class Done>
    static bool output_gets(Done done) {
        return eventually([&] { return done(peek_recording(recording_file())); });
    }

    static inline std::unique_ptr<Fixtures> fixtures;
};

TEST_F(SoundOutputTest, LoadedSoundPlaysOnceAtItsLengthAndLevel) {
    for (const fs::path& file : {fixtures->tone, fixtures->stereo_tone, fixtures->fast_tone}) {
        SCOPED_TRACE(file.filename());
        const int32_t handle = host_sound_load(file);
        ASSERT_GE(handle, 1);
        host_sound_play(handle, false);
        ASSERT_TRUE(output_gets(running_on_for(0.8)));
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
    ASSERT_TRUE(output_gets(running_on_for(0.3)));
    EXPECT_NEAR(record().audible_seconds(), 0.03, 0.02);
}

TEST_F(SoundOutputTest, LoopedSoundRepeatsUntilStopped) {
    const int32_t handle = host_sound_load(fixtures->tone);
    const OutputMoment start = output_moment_of([&] { host_sound_play(handle, true); });
    ASSERT_TRUE(output_gets(running_on_for(1.3)));
    const OutputMoment stop = output_moment_of([&] { host_sound_stop(handle); });
    ASSERT_TRUE(output_gets(running_on_for(0.3)));
    EXPECT_TRUE(audible_between(record(), start, stop));
}

TEST_F(SoundOutputTest, PlayStartsAgainFromTheBeginning) {
    const int32_t handle = host_sound_load(fixtures->tone);
    const OutputMoment looped = output_moment_of([&] { host_sound_play(handle, true); });
    ASSERT_TRUE(output_gets(running_on_for(0.3)));
    const OutputMoment again = output_moment_of([&] { host_sound_play(handle, false); });
    ASSERT_TRUE(output_gets(running_on_for(0.9)));
    // Up to the second play, then the whole tone once.
    EXPECT_TRUE(audible_between(record(), looped, again, 0.5));
}

TEST_F(SoundOutputTest, BackgroundTunePlaysLooped) {
    const int32_t handle = host_sound_load(fixtures->background);
    ASSERT_GE(handle, 1);
    host_sound_play(handle, true);
    ASSERT_TRUE(output_gets(running_on_for(1.5)));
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
    ASSERT_TRUE(output_gets(played_out()));
    const Recording once = record();

    host_sound_play_file_once(fixtures->noise);
    host_sound_play_file_once(fixtures->noise);
    ASSERT_TRUE(output_gets(played_out(1.6 * once.energy())));
    const Recording twice = record();

    EXPECT_NEAR(once.audible_seconds(), 0.5, 0.05);
    // The worker starts the second play once it has decoded it, a moment after the first; one
    // after the other, the two would sound for a second.
    EXPECT_GT(twice.audible_seconds(), 0.45);
    EXPECT_LT(twice.audible_seconds(), 0.9) << "the two plays sound together";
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
    ASSERT_TRUE(output_gets(played_out())) << "the click is not heard";
    EXPECT_NEAR(record().audible_seconds(), 0.03, 0.02);
}

// The call takes microseconds of the caller's processor time; decoding the tune would take a
// tenth of a second of it. Processor time, not the clock: a busy machine may hold the thread
// in the middle of any call.
TEST_F(SoundOutputTest, PlayFileOnceReturnsWhileTheFileDecodes) {
    for (int call = 0; call < 2; ++call) {
        const auto start = thread_time();
        host_sound_play_file_once(fixtures->background);
        EXPECT_LT(thread_time() - start, 5ms) << "call " << call;
    }
    EXPECT_TRUE(output_gets(sounding_for(0.2))) << "the tune is not heard";
}

// More plays than the device has sources, one after the other: each is freed at its end.
TEST_F(SoundOutputTest, FinishedPlaysFreeTheirSources) {
    for (int play = 0; play < 2 * max_sources; ++play) {
        host_sound_play_file_once(fixtures->click);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(eventually([&] { return host_sound_load(fixtures->tone) >= 1; }))
        << "no source is free";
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
