// The harness itself: scripted keys arrive where the script puts them, the clock and the waits
// behave as the real machine's would, and each way a run ends is reported.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "headless.h"
#include "host.h"
#include "keys.h"
#include "runtime.h"

using namespace headless;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// One key as the program read it, with frames counted from 0 and polls from 1 as in press_at.
// Whole values are compared, so a key at the wrong poll fails as a lost one does.
struct Arrival {
    int frame;
    int poll;
    std::string key;
    bool operator==(const Arrival&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Arrival& arrival)
{
    // PrintToString escapes unprintable bytes, so the zero byte that starts an extended key can be
    // seen in a failure.
    return out << "{frame " << arrival.frame << " poll " << arrival.poll << " key "
               << testing::PrintToString(arrival.key) << "}";
}

// A frame loop of `polls` key reads a frame that notes each key with the frame and poll.
std::function<void()> polling_frames(int polls, std::vector<Arrival>& arrivals)
{
    return [polls, &arrivals] {
        // The loop has no way out, so the script has to end the run. The frame number rises just
        // after present_frame, which keeps it in step with the harness's count.
        for (int frame = 0;; ++frame) {
            for (int poll = 1; poll <= polls; ++poll) {
                const std::string key = read_key_nowait();
                if (!key.empty()) arrivals.push_back({frame, poll, key});
            }
            present_frame();
        }
    };
}

// An empty string means that no key is queued, and ends the loop. Each read is a poll as well, the
// last empty one included, so draining moves the virtual clock.
std::vector<std::string> drain_queue()
{
    std::vector<std::string> keys;
    for (std::string key = read_key_nowait(); !key.empty(); key = read_key_nowait())
        keys.push_back(key);
    return keys;
}

// The bytes are returned so that tests can put them, whole or damaged, into a run's own folder. A
// file that cannot be opened gives an empty string.
std::string tone_bytes()
{
    std::ifstream in(TONE_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeadlessKeys, TimedKeysArriveAtTheirPoll)
{
    std::vector<Arrival> arrivals;
    Scenario scenario;
    // The calls are out of time order on purpose: the frame and poll decide, not the order of the
    // script. "z" misses frame 1 and comes at the first poll of frame 2. "b" and up are queued
    // together at poll 5, but one poll reads one key, so up is read at poll 6.
    scenario.press_at(2, 5, "b" + up)
        .press_at(0, 3, "a")
        .press_at(1, 50, "z") // frame 1 has only 10 polls
        .stop_at_frame(4);
    const Outcome outcome = scenario.run(polling_frames(10, arrivals));

    EXPECT_THAT(arrivals, ElementsAre(Arrival{0, 3, "a"}, Arrival{2, 1, "z"}, Arrival{2, 5, "b"},
                                      Arrival{2, 6, up}));
    EXPECT_EQ(outcome.reason, Reason::stopped);
    EXPECT_EQ(outcome.frames, 4);
}

TEST(HeadlessKeys, KeysAtAWaitEndItAndStayQueued)
{
    std::vector<std::string> after_wait;
    Scenario scenario;
    scenario.press_at_next_wait("x" + key(59));
    const Outcome outcome = scenario.run([&] {
        // The wait returns without taking a key, so the drain after it finds both, the extended
        // key still in one piece.
        wait_for_key();
        after_wait = drain_queue();
    });

    EXPECT_THAT(after_wait, ElementsAre("x", key(59)));
    EXPECT_EQ(outcome.reason, Reason::ended);
}

TEST(HeadlessKeys, AFloodFillsTheQueueAndDropsTheRest)
{
    std::vector<std::string> queued;
    uint64_t presses = 0;
    Scenario scenario;
    // 20 presses and the "w" make the 21 that key_presses counts, though only 15 fit: five of the
    // "k" and the "w" are dropped. The count therefore covers dropped keys, and a dropped key can
    // still end a wait.
    scenario.press_before_start(repeat("k", 20)).press_at_next_wait("w");
    scenario.run([&] {
        wait_for_key(); // the keys before it do not end it; "w", dropped, still does
        presses = key_presses();
        queued = drain_queue();
    });

    EXPECT_EQ(queued, std::vector<std::string>(15, "k"));
    EXPECT_EQ(presses, 21u);
}

TEST(HeadlessKeys, TypedLinesComeAsFastAsTheEditorTakesThem)
{
    const std::string long_name = repeat("z", 20); // longer than the queue
    std::string first, second;
    Scenario scenario;
    // The second line takes 23 keys: 20 letters, "x", backspace and enter. Queued all at once,
    // those past the fifteenth would be lost, enter among them. The backspace removes the "x", so
    // the name alone is left.
    scenario.type_at_next_line("Bob" + enter).type_at_next_line(long_name + "x" + backspace + enter);
    const Outcome outcome = scenario.run([&] {
        read_typed_line(first);
        read_typed_line(second);
    });

    EXPECT_EQ(first, "Bob");
    EXPECT_EQ(second, long_name);
    EXPECT_EQ(outcome.reason, Reason::ended);
    EXPECT_EQ(row_text(outcome.last_page, 1).substr(0, 4), "Bob ");
}

TEST(HeadlessClock, AdvancesPerPollAndBySleepsThatNoKeyEnds)
{
    std::vector<double> times;
    const auto note_time = [&] { times.push_back(host_seconds_since_midnight()); };
    Scenario scenario;
    scenario.clock(1000.0, 0.5)
        .press_at_next_wait("") // the first sleep runs out
        .press_at_next_wait("y");
    scenario.run([&] {
        note_time();
        for (int poll = 0; poll < 4; ++poll) read_key_nowait();
        note_time();
        sleep_seconds_or_key(3.0f);
        note_time();
        sleep_seconds_or_key(6.0f); // ended by "y" at once
        note_time();
        times.push_back(host_steady_seconds());
    });

    // Four polls of 0.5 s lead from 1000 to 1002, and the full sleep of 3 s to 1005. The sleep
    // ended by "y" adds nothing. The steady clock counts from the start of the run, hence 5. These
    // values are exact in binary, so they can be compared for equality.
    EXPECT_THAT(times, ElementsAre(1000.0, 1002.0, 1005.0, 1005.0, 5.0));
}

TEST(HeadlessClock, TimeOfDayWrapsAtMidnight)
{
    double after_midnight = -1.0;
    Scenario scenario;
    // Three polls of 0.5 s reach 86400.5, half a second past the 86400 of a day.
    scenario.clock(86399.0, 0.5);
    scenario.run([&] {
        for (int poll = 0; poll < 3; ++poll) read_key_nowait();
        after_midnight = host_seconds_since_midnight();
    });

    EXPECT_EQ(after_midnight, 0.5);
}

TEST(HeadlessClock, AutomaticPresentationFollowsTheClockUntilAFrameIsPresented)
{
    Scenario scenario;
    scenario.clock(0.0, 0.001);
    const auto thousand_polls = [] {
        for (int poll = 0; poll < 1000; ++poll) read_key_nowait();
    };
    const Outcome outcome = scenario.run([&] {
        // 1000 polls of 1 ms at one hand-over every 32 ms make about 31, and the bounds leave one
        // either way. The second thousand must add none after present_frame, or the count would be
        // near 62.
        thousand_polls(); // one second: a hand-over every 32 ms
        present_frame();
        thousand_polls();
    });

    EXPECT_GE(outcome.auto_presentations, 30);
    EXPECT_LE(outcome.auto_presentations, 32);
    EXPECT_EQ(outcome.frames, 1);
}

struct StallCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string before_start;
    std::function<void()> waiting;
};

class HeadlessStall : public testing::TestWithParam<StallCase> {};

TEST_P(HeadlessStall, EndsTheRunWhereTheScriptRunsOut)
{
    bool went_on = false;
    Scenario scenario;
    scenario.press_before_start(GetParam().before_start);
    const Outcome outcome = scenario.run([&] {
        // A stalled run never comes back from the wait, so the line after it must not be reached.
        // The flag lives outside the routine to be read when the run is over.
        GetParam().waiting();
        went_on = true;
    });

    EXPECT_EQ(outcome.reason, Reason::stalled);
    EXPECT_FALSE(went_on);
}

// Each case lacks what would end its wait: "k" was pressed before the wait began, the typed lines
// get no enter, and the polling loop wants a "1" that never comes and ends by the limit on polls
// without a frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, HeadlessStall,
    testing::Values(StallCase{"KeyWaitAfterAnEarlierKey", "k", [] { wait_for_key(); }},
                    StallCase{"TypedLine", "", [] {
                                  std::string line;
                                  read_typed_line(line);
                              }},
                    StallCase{"TypedLineWithoutEnter", "abc", [] {
                                  std::string line;
                                  read_typed_line(line);
                              }},
                    StallCase{"PollingWithoutFrames", "", [] {
                                  while (read_key_nowait() != "1") {}
                              }}),
    [](const testing::TestParamInfo<StallCase>& info) { return info.param.name; });

TEST(HeadlessErrorBoxes, AnswersComeFromTheScriptAndBoxesAreRecorded)
{
    bool went_on = false;
    Scenario scenario;
    // Yes lets the program go on after error 53; No ends it at error 62, so went_on stays false
    // and the run counts as ended, not stopped. The present_frame between them puts the second box
    // in frame 1.
    scenario.answer_boxes({true, false});
    const Outcome outcome = scenario.run([&] {
        raise_error(53);
        present_frame();
        raise_error(62);
        went_on = true;
    });

    // An assertion that ends the test, since the lines below index both boxes.
    ASSERT_EQ(outcome.boxes.size(), 2u);
    EXPECT_EQ(outcome.boxes[0].title, "Unhandled Error #53");
    EXPECT_THAT(outcome.boxes[0].text, HasSubstr("File not found"));
    EXPECT_EQ(outcome.boxes[0].frame, 0);
    EXPECT_EQ(outcome.boxes[1].title, "Unhandled Error #62");
    EXPECT_EQ(outcome.boxes[1].frame, 1);
    EXPECT_FALSE(went_on);
    EXPECT_EQ(outcome.reason, Reason::ended);
}

TEST(HeadlessErrorBoxes, YesWhenTheScriptHasNoAnswer)
{
    bool went_on = false;
    Scenario scenario;
    const Outcome outcome = scenario.run([&] {
        raise_error(53);
        went_on = true;
    });

    EXPECT_EQ(outcome.boxes.size(), 1u);
    EXPECT_TRUE(went_on);
}

TEST(HeadlessSound, OperationsAreRecordedWithTheirFrame)
{
    std::vector<int32_t> handles;
    Scenario scenario;
    scenario.write_file("tone.ogg", tone_bytes()).write_file("broken.ogg", "OggS, but no more");
    const Outcome outcome = scenario.run([&] {
        // A failed load gives 0 and uses up no number, so the second good load gets 2. The same
        // file loaded twice has two handles, which play and stop on their own.
        for (const char* file : {"tone.ogg", "missing.ogg", "broken.ogg", "tone.ogg"})
            handles.push_back(sound_load(file));
        sound_play(handles[0]);
        present_frame();
        sound_play_looped(handles[3]);
        sound_stop(handles[0]);
        sound_play(handles[1]); // handle 0: nothing
        // No gun.ogg is in the run's folder, yet the event is recorded, with handle 0 because
        // playing a file once gives the program none.
        sound_play_file_once("gun.ogg");
        end_program();
    });

    EXPECT_THAT(handles, ElementsAre(1, 0, 0, 2));
    EXPECT_THAT(outcome.sounds,
                ElementsAre(SoundEvent{"load", "tone.ogg", 1, 0}, SoundEvent{"load", "missing.ogg", 0, 0},
                            SoundEvent{"load", "broken.ogg", 0, 0}, SoundEvent{"load", "tone.ogg", 2, 0},
                            SoundEvent{"play", "tone.ogg", 1, 0}, SoundEvent{"loop", "tone.ogg", 2, 1},
                            SoundEvent{"stop", "tone.ogg", 1, 1}, SoundEvent{"once", "gun.ogg", 0, 1},
                            SoundEvent{"close", "", 0, 1}));
}

// The real output's verdicts on damaged files. A damaged byte among the first few hundred, in
// the stream's headers, could make the decoder allocate without bound or leak.
TEST(HeadlessSound, DamagedFilesGiveHandleZero)
{
    constexpr size_t damaged_bytes = 400;
    const std::string tone = tone_bytes();
    // The inner search starts at 1 to pass the page at the file's start and finds the second page;
    // the outer one finds the third. Cutting there leaves two pages, the headers without sound.
    const size_t sound_page = tone.find("OggS", tone.find("OggS", 1) + 1);
    ASSERT_NE(sound_page, std::string::npos);
    std::vector<std::string> damaged = {tone.substr(0, sound_page), tone.substr(0, tone.size() - 10)};
    for (size_t at = 0; at < damaged_bytes; ++at) {
        damaged.push_back(tone);
        // XOR with a value other than zero always changes the byte, so each copy differs from the
        // tone in exactly one place. The tone has to be at least damaged_bytes long for the index
        // to be valid.
        damaged.back()[at] = static_cast<char>(damaged.back()[at] ^ 0x55);
    }
    Scenario scenario;
    std::vector<size_t> loaded;
    scenario.run([&] {
        for (size_t i = 0; i < damaged.size(); ++i) {
            // Each variant replaces the last under one name while the program runs, so a single
            // run covers them all. Indexes that load are collected, so a failure lists every one:
            // 12 would mean byte 10.
            scenario.write_file("damaged.ogg", damaged[i]);
            if (sound_load("damaged.ogg") != 0) loaded.push_back(i);
        }
    });

    EXPECT_EQ(loaded, std::vector<size_t>{}) << "0: headers only, 1: cut short, i + 2: byte i damaged";
}

// One way for a run to end: script prepares the Scenario, program runs under it, and the last two
// fields are what the Outcome must report.
struct EndingCase {
    const char* name;
    std::function<void(Scenario&)> script;
    std::function<void()> program;
    Reason reason;
    int frames;
};

// Returns never, so only the harness can end it. After an error box it also shows a No that failed
// to end the program: the run would reach the frame limit instead of ended.
void present_forever()
{
    for (;;) present_frame();
}

class HeadlessEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(HeadlessEnding, IsReportedWithTheSoundOutputClosed)
{
    Scenario scenario;
    GetParam().script(scenario);
    const Outcome outcome = scenario.run(GetParam().program);

    EXPECT_EQ(outcome.reason, GetParam().reason);
    EXPECT_EQ(outcome.frames, GetParam().frames);
    EXPECT_EQ(outcome.exit_status, 0);
    // Checked first because back() on an empty list is undefined. The close has to be the last
    // event whichever way the run ends.
    ASSERT_FALSE(outcome.sounds.empty());
    EXPECT_EQ(outcome.sounds.back().op, "close");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HeadlessEnding,
    testing::Values(
        EndingCase{"EndProgram", [](Scenario&) {}, [] { present_frame(); present_frame(); end_program(); },
                   Reason::ended, 2},
        EndingCase{"MainRoutineReturns", [](Scenario&) {}, [] { present_frame(); }, Reason::ended, 1},
        EndingCase{"NoInAnErrorBox", [](Scenario& scenario) { scenario.answer_boxes({false}); },
                   [] { present_frame(); raise_error(5); present_forever(); }, Reason::ended, 1},
        EndingCase{"StopAtFrame", [](Scenario& scenario) { scenario.stop_at_frame(3); }, present_forever,
                   Reason::stopped, 3},
        EndingCase{"FrameLimit", [](Scenario& scenario) { scenario.frame_limit(5); }, present_forever,
                   Reason::frame_limit, 5}),
    [](const testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

TEST(HeadlessFrames, CallbacksSeeEachFrameAndMayChangeStateBeforeItRuns)
{
    struct State {
        int value = 0;
    } state;
    std::vector<int> values_seen_by_frames;
    std::vector<int> watched_frames;
    std::string row_at_frame_3;
    Scenario scenario;
    scenario.on_frame([&](int frame, const Page&) { watched_frames.push_back(frame); })
        .on_frame(3, [&](const Page& page) {
            row_at_frame_3 = row_text(page, 1).substr(0, 3);
            state.value = 42;
        })
        .stop_at_frame(5);
    scenario.run([&] {
        for (int frame = 1;; ++frame) {
            print_text(std::to_string(frame), false);
            present_frame();
            // Read after present_frame, so the callback of the same frame has already run: frames
            // 1 and 2 note 0, frames 3 and 4 note 42. The fifth present_frame stops the run before
            // this line, which gives five watched frames but four values.
            values_seen_by_frames.push_back(state.value);
        }
    });

    EXPECT_THAT(watched_frames, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(values_seen_by_frames, ElementsAre(0, 0, 42, 42));
    // The false passed to print_text keeps the cursor on the row, so the third frame shows all
    // three numbers side by side.
    EXPECT_EQ(row_at_frame_3, "123");
}

TEST(HeadlessRuns, EachStartsFreshInItsOwnFolder)
{
    const std::filesystem::path test_folder = std::filesystem::current_path();
    Scenario first;
    first.write_file("in.txt", "abc");
    const Outcome first_outcome = first.run([] {
        request_fullscreen();
        set_screen_mode();
        // Returning early leaves out.txt unwritten, so a run that cannot see its folder's files
        // fails at the read_file check below.
        if (!file_exists("in.txt")) return;
        file_open("out.txt", FileMode::output, 1);
        file_write_line(1, "hi");
        file_close(1);
    });
    EXPECT_EQ(std::filesystem::current_path(), test_folder);
    EXPECT_TRUE(first_outcome.fullscreen);
    EXPECT_EQ(first.read_file("out.txt"), "hi\r\n");

    bool seen_by_next_run = false;
    // The Scenario made here is a temporary that shares the first one's folder; the folder
    // outlives it because first still holds the pointer.
    first.next_run().run([&] { seen_by_next_run = file_exists("out.txt"); });
    EXPECT_TRUE(seen_by_next_run);

    Scenario fresh;
    // Starts as true so that a routine that never ran would fail the test too.
    bool seen_by_fresh_run = true;
    const Outcome fresh_outcome = fresh.run([&] { seen_by_fresh_run = file_exists("out.txt"); });
    EXPECT_FALSE(seen_by_fresh_run);
    EXPECT_FALSE(fresh.file_exists("out.txt"));
    // The first run asked for the full screen, so false here shows that host state does not carry
    // over from one run to the next.
    EXPECT_FALSE(fresh_outcome.fullscreen);
    EXPECT_EQ(fresh_outcome.last_page.width, 640); // the text page of program start
    EXPECT_NE(first.folder(), fresh.folder());
}

TEST(HeadlessRuns, TemporaryFolderGoesWithItsLastRun)
{
    std::filesystem::path folder;
    {
        Scenario scenario;
        const Scenario next = scenario.next_run();
        folder = scenario.folder();
        // Assigning gives up this Scenario's share of the first folder and takes a new one, so
        // next alone keeps the first alive. When the block ends next goes as well, and the deleter
        // removes the folder.
        scenario = Scenario();
        EXPECT_TRUE(std::filesystem::exists(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
