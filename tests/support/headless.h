// Test harness: runs a program's main routine on the headless host under a key script and
// reports what it showed, played, asked and wrote.
//
//     GameState state;
//     headless::Scenario scenario;
//     scenario.write_file("BMSAVEB.DAT", "Ann\r\n")
//        .press_at_next_wait("3")                // the title's wait; the speed loop reads it
//        .press_at(40, 1, headless::repeat("d", 5))
//        .on_frame(41, [&](const Page&) { x_at_frame_41 = state.player_x; })
//        .stop_at_frame(41);
//     const headless::Outcome outcome = scenario.run([&] { game_main(state); });
//     EXPECT_EQ(outcome.reason, headless::Reason::stopped);
//
// Keys: a key text is one byte for a character, or key(scan code) for an extended key; a
// string of keys is read byte by byte, key() pairs kept together ("ab" + key(72) is three keys).
//
// When keys arrive (frame n = after the n-th present_frame, frame 0 before the first; poll p =
// the p-th read_key_nowait of that frame, counted from 1, or from the start in frame 0):
//   press_before_start  queued before the main routine begins; they end no wait
//   press_at            just before the poll reads the queue (a poll the frame never reaches:
//                       the first poll after it)
//   press_at_next_wait  at the next wait_for_key or sleep_seconds_or_key, which they end; they
//                       stay queued. "" lets that wait go by without a key (a sleep runs out)
//   type_at_next_line   at the next wait of read_typed_line, as fast as the editor takes them
// Every scripted key is a press and the queue keeps at most 15 (a flood drops keys).
//
// Time: the virtual clock starts at noon and advances 1 microsecond per poll and by the whole
// time of a sleep that no key ends; nothing really waits.
//
// Ending: the run ends when the program does (Reason::ended), at stop_at_frame's frame
// (stopped), at a wait for which the script has no key (stalled: a wait without time limit, or
// a million polls without a frame) or at the frame limit (frame_limit, 100000 by default).
//
// Game state: callbacks run on the program's own thread inside present_frame, the first step
// of a frame, so a callback that captures the test's GameState may read it and change it
// before that frame's sections run. The page it gets is valid during the call only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core.h"
#include "headless_host.h"

namespace headless {

// ---------------------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------------------

// An extended key: 0 and the PC scan code.
inline std::string key(uint8_t scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

inline const std::string enter = "\r";
inline const std::string backspace = "\b";
inline const std::string up = key(72);
inline const std::string down = key(80);
inline const std::string left = key(75);
inline const std::string right = key(77);

// The keys `times` times over: repeat("d", 5) is five presses of d.
std::string repeat(const std::string& keys, int times);

// The single keys of a key string.
std::vector<std::string> split_keys(const std::string& keys);

// ---------------------------------------------------------------------------------------------
// A scenario: one program run under a key script, in a folder of its own
// ---------------------------------------------------------------------------------------------

class Scenario {
public:
    // Runs in `folder`, or in a fresh temporary one (removed with the last Scenario using it).
    explicit Scenario(std::filesystem::path folder = {});

    // An empty script in the same folder, to run a program again over the files the first run
    // left behind.
    Scenario next_run() const;

    Scenario& press_before_start(const std::string& keys);
    Scenario& press_at(int frame, int poll, const std::string& keys);
    Scenario& press_at_next_wait(const std::string& keys);
    Scenario& type_at_next_line(const std::string& keys);
    Scenario& answer_boxes(const std::vector<bool>& answers); // in order, then Yes
    Scenario& stop_at_frame(int frame);
    Scenario& frame_limit(int frames);
    Scenario& clock(double start_seconds, double seconds_per_poll);
    Scenario& on_frame(std::function<void(int frame, const Page&)> watch); // every presented frame
    Scenario& on_frame(int frame, std::function<void(const Page&)> watch); // just that one

    // Files in the run's folder, before or after the run.
    Scenario& write_file(const std::string& name, const std::string& bytes);
    std::string read_file(const std::string& name) const; // empty when missing
    bool file_exists(const std::string& name) const;
    const std::filesystem::path& folder() const;

    Outcome run(const std::function<void()>& main_routine);

private:
    std::shared_ptr<const std::filesystem::path> folder_;
    Script script_;
};

// ---------------------------------------------------------------------------------------------
// Reading the page. Rows and columns count from 1, as the text cursor does.
// ---------------------------------------------------------------------------------------------

// A text cell read back: the character whose glyph it shows in two colours, or ' ' for a cell
// of one colour (both colours that one), or '?' for a cell that shows no glyph (colours then
// the first two found).
struct Cell {
    char ch = ' ';
    uint8_t foreground = 0;
    uint8_t background = 0;
    bool operator==(const Cell&) const = default;
};

Cell cell_at(const Page& page, int row, int column);

// The characters of a whole row: 40 or 80.
std::string row_text(const Page& page, int row);

// Every row with its trailing blanks dropped, one line each: for failure messages.
std::string page_text(const Page& page);

// Pixels of the colour in the rectangle x1..x2, y1..y2 (both included, clipped to the page).
int count_colour(const Page& page, uint8_t colour, int x1, int y1, int x2, int y2);
int count_colour(const Page& page, uint8_t colour);

// A hash of the page's size and pixels, for comparing whole pictures.
uint64_t page_hash(const Page& page);

// The page in the VGA palette as a binary PPM picture, for looking at a failure.
void save_ppm(const Page& page, const std::filesystem::path& file);

// Readable values in test failure messages.
std::ostream& operator<<(std::ostream& out, Reason reason);
std::ostream& operator<<(std::ostream& out, const SoundEvent& event);
std::ostream& operator<<(std::ostream& out, const ErrorBox& box);
std::ostream& operator<<(std::ostream& out, const Cell& cell);

} // namespace headless
