// The headless host: runs a program's main routine in the test's own thread, with no window,
// no sound device and no real waiting.
//
// Keys come from a script, time from a virtual clock, sounds and error boxes are recorded and
// every presented frame is handed to the test. Runs happen one after another in one process;
// run_program resets the core before each. The host functions also work outside a run (core
// tests that call the layer directly): they then use a default script.
//
// Frames and polls: frame n is the time after the n-th present_frame (frame 0 before the
// first); poll p is the p-th read_key_nowait since that present_frame (or since the start).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core.h"

namespace headless {

// One sound operation as the program asked for it. `op` is load, play, loop, stop, once or
// close; `file` is the loaded file (also for play, loop and stop of its handle); `handle` is
// what load returned (0: missing or unreadable) or the handle played or stopped.
struct SoundEvent {
    std::string op;
    std::string file;
    int32_t handle = 0;
    int frame = 0;
    bool operator==(const SoundEvent&) const = default;
};

struct ErrorBox {
    std::string title;
    std::string text;
    int frame = 0;
    bool operator==(const ErrorBox&) const = default;
};

enum class Reason {
    ended,       // the program ended itself: end_program, No in an error box, or it returned
    stopped,     // the frame the script stops at was presented
    stalled,     // it waited for a key that the script does not give
    frame_limit, // it presented as many frames as the safety limit allows
};

struct Outcome {
    Reason reason = Reason::ended;
    int exit_status = 0;
    int frames = 0;             // present_frame calls
    int auto_presentations = 0; // hand-overs by automatic presentation
    bool fullscreen = false;    // request_fullscreen was called
    std::vector<SoundEvent> sounds;
    std::vector<ErrorBox> boxes;
    Page last_page;             // the page as it was when the run ended
};

// Keys pushed into the queue when the given poll of the given frame is about to read it. Keys
// for a poll that its frame never reaches come at the first poll after it.
struct TimedKeys {
    int frame = 0;
    int poll = 1;
    std::vector<std::string> keys;
};

struct Script {
    std::vector<std::string> before_start;
    std::vector<TimedKeys> at_polls;
    // One entry per wait, in order; an empty entry lets that wait go by without a key. A key
    // wait gets its whole entry at once, so more than 15 keys overflow the queue; a line wait
    // gets as many as the queue holds and the rest at the line editor's next wait.
    std::deque<std::vector<std::string>> at_key_waits;
    std::deque<std::vector<std::string>> at_line_waits;
    std::deque<bool> box_answers; // Yes when none is left
    int stop_frame = 0;           // 0: none
    int frame_limit = 100000;
    double start_seconds = 43200.0;
    double seconds_per_poll = 1e-6;
    std::vector<std::function<void(int frame, const Page&)>> frame_watchers;
};

// A program polling this often without presenting a frame waits for a key the script does
// not give: the run counts as stalled.
constexpr int stall_polls = 1'000'000;

// Resets the core and the key queue, makes `folder` the working directory for the run, runs
// the main routine under the script and reports how the run went.
Outcome run_program(Script script, const std::filesystem::path& folder,
                    const std::function<void()>& main_routine);

} // namespace headless
