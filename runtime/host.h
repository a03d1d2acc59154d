// The host: what the deterministic core of the run-time layer asks of the machine it runs on.
//
// Two hosts implement these functions and exactly one is linked into an executable:
// host_real/ (the programs' own: window thread, presentation, error box window, OpenAL sound)
// and host_headless/ (tests: scripted keys, virtual clock, recorded sounds, captured frames).
// Every function here is called on the program thread only. Keys reach the core through
// key_queue_push (core/keys.h), which the host may call from any one thread of its own.
#pragma once

#include <cstdint>
#include <string>

// Thrown by end_program (and by a stop request or No in an error box) to end the program's
// main routine at once; each host's runner catches it.
struct ProgramEnded {
    int status;
};

// read_key_nowait's one yield of the processor, before it looks at the queue.
void host_yield();

// What a blocking wait is for; the headless host delivers scripted keys by it.
enum class WaitKind { key, typed_line };

// Blocks until more than `presses_before` key presses have happened (core/keys.h counts them),
// until `seconds` have passed (negative: no limit) or until a stop is requested.
void host_wait_for_press(uint64_t presses_before, double seconds, WaitKind kind);

// Local time of day in seconds (any resolution; the core rounds it to 1/18.2 s).
double host_seconds_since_midnight();

// Seconds on a steady clock, for pacing automatic presentation.
double host_steady_seconds();

// A copy of the page for the window: width x height palette indices, row by row.
// `manual` is true for present_frame, false for automatic presentation.
void host_show_page(const uint8_t* pixels, int width, int height, bool manual);

void host_request_fullscreen();

// Shows a Yes/No error box and waits for the answer; true is Yes.
bool host_error_box(const std::string& title, const std::string& text);

// A stop was requested: window closed, Alt+F4, Break, Ctrl+Scroll Lock.
bool host_stop_requested();

// Returns at once unless Pause was pressed; then returns at the next key press.
void host_hold_while_paused();

// Sound output. Handles are 1 and up; 0 means no sound and is never passed in.
int32_t host_sound_load(const std::string& file);
void host_sound_play(int32_t handle, bool looped);
void host_sound_stop(int32_t handle);
void host_sound_play_file_once(const std::string& file);

// Closes the sound output at the program's end (no-op when there is none).
void host_sound_close();
