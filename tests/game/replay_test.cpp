// Golden replays: recorded whole games replayed on the headless host. Each replay file holds a
// key script and, every few hundred frames, a hash of the GameState and of the page; a change
// to the rules shows as the first frame whose hashes differ, with the state printed.
//
// Replay files (tests/game/replays/*.replay), one statement a line, '#' starts a comment:
//   wait KEYS               keys for the next wait for a key ("-" for none: a sleep runs out)
//   line KEYS               keys for the next typed line
//   at FRAME POLL KEYS      keys just before that poll of that frame
//   hold FIRST LAST KEYS    the keys at poll 1 of every frame from FIRST to LAST
//   stop FRAME              a stop request (the window closed) at that frame
//   check FRAME STATE PAGE  the hashes at that frame (hexadecimal)
//   end REASON FRAMES FILES how the run ended and a hash of the score files it left
// KEYS are bytes with the escapes \r (Enter), \b (Backspace), \s (blank), \\ and \xNN.
//
// To record a replay anew after an intended change of the rules, run this test with
// BRINDLEMOOR_RECORD_REPLAYS=1: the check and end lines are written again from the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game_state.h"
#include "headless.h"
#include "sections.h"

namespace {

constexpr int check_every = 250;

// --- hashing and printing the state ----------------------------------------------------------

struct Fnv {
    uint64_t value = 14695981039346656037ull;
    void bytes(const void* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i) {
            value ^= static_cast<const unsigned char*>(data)[i];
            value *= 1099511628211ull;
        }
    }
    void add(float x) { bytes(&x, sizeof x); }
    void add(int32_t x) { bytes(&x, sizeof x); }
    void add(const std::string& text)
    {
        const uint64_t size = text.size();
        bytes(&size, sizeof size);
        bytes(text.data(), text.size());
    }
    template <class T, int N>
    void add(const Indexed<T, N>& family)
    {
        for (const T& item : family.items) add(item);
    }
};

uint64_t state_hash(const GameState& s)
{
    Fnv fnv;
    visit_fields(s, [&](const char*, const auto& field) { fnv.add(field); });
    return fnv.value;
}

void print_value(std::ostream& out, float x) { out << x; }
void print_value(std::ostream& out, int32_t x) { out << x; }
void print_value(std::ostream& out, const std::string& text) { out << '"' << text << '"'; }
template <class T, int N>
void print_value(std::ostream& out, const Indexed<T, N>& family)
{
    for (int k = 1; k <= N; ++k) {
        out << (k == 1 ? "(" : ", ");
        print_value(out, family(k));
    }
    out << ')';
}

std::string state_dump(const GameState& s)
{
    std::ostringstream out;
    visit_fields(s, [&](const char* name, const auto& field) {
        out << "  " << name << " = ";
        print_value(out, field);
        out << '\n';
    });
    return out.str();
}

// --- replay files ------------------------------------------------------------------------------

std::string unescape(const std::string& keys)
{
    if (keys == "-") return "";
    std::string out;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != '\\' || i + 1 == keys.size()) {
            out += keys[i];
            continue;
        }
        const char code = keys[++i];
        if (code == 'r') out += '\r';
        else if (code == 'b') out += '\b';
        else if (code == 's') out += ' ';
        else if (code == 'x' && i + 2 < keys.size()) {
            out += static_cast<char>(std::stoi(keys.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else out += code;
    }
    return out;
}

struct Checkpoint {
    uint64_t state = 0;
    uint64_t page = 0;
};

struct Replay {
    std::vector<std::string> script_lines; // everything but check and end, as written
    std::map<int, Checkpoint> checks;
    std::string end; // "REASON FRAMES FILES"
};

Replay read_replay(const std::filesystem::path& file)
{
    Replay replay;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "check") {
            int frame = 0;
            Checkpoint point;
            words >> frame >> std::hex >> point.state >> point.page;
            replay.checks[frame] = point;
        } else if (verb == "end") {
            std::getline(words >> std::ws, replay.end);
        } else {
            replay.script_lines.push_back(line);
        }
    }
    return replay;
}

void apply_script(const Replay& replay, headless::Scenario& scenario)
{
    for (const std::string& line : replay.script_lines) {
        std::istringstream words(line);
        std::string verb, keys;
        words >> verb;
        if (verb == "wait" && words >> keys) scenario.press_at_next_wait(unescape(keys));
        if (verb == "line" && words >> keys) scenario.type_at_next_line(unescape(keys));
        int first = 0, second = 0;
        if (verb == "at" && words >> first >> second >> keys)
            scenario.press_at(first, second, unescape(keys));
        if (verb == "hold" && words >> first >> second >> keys)
            for (int frame = first; frame <= second; ++frame)
                scenario.press_at(frame, 1, unescape(keys));
        if (verb == "stop" && words >> first) scenario.stop_at_frame(first);
    }
}

void write_replay(const std::filesystem::path& file, const Replay& replay)
{
    std::ofstream out(file);
    for (const std::string& line : replay.script_lines) out << line << '\n';
    for (const auto& [frame, point] : replay.checks)
        out << "check " << frame << ' ' << std::hex << point.state << ' ' << point.page
            << std::dec << '\n';
    out << "end " << replay.end << '\n';
}

std::string outcome_summary(const headless::Outcome& outcome, const headless::Scenario& scenario)
{
    Fnv files;
    files.add(scenario.read_file("BMSAVEA.DAT"));
    files.add(scenario.read_file("BMSAVEB.DAT"));
    std::ostringstream out;
    out << outcome.reason << ' ' << outcome.frames << ' ' << std::hex << files.value;
    return out.str();
}

std::vector<std::filesystem::path> replay_files()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(REPLAY_DIR))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class ReplayTest : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(ReplayTest, ReplaysFrameForFrame)
{
    const bool recording = std::getenv("BRINDLEMOOR_RECORD_REPLAYS") != nullptr;
    Replay replay = read_replay(GetParam());
    ASSERT_TRUE(recording || !replay.checks.empty()) << "no checks recorded in " << GetParam();

    GameState s;
    headless::Scenario scenario;
    apply_script(replay, scenario);
    std::map<int, Checkpoint> seen;
    int first_difference = 0;
    scenario.on_frame([&](int frame, const Page& page) {
        if (frame % check_every != 0) return;
        const Checkpoint now{state_hash(s), headless::page_hash(page)};
        seen[frame] = now;
        const auto expected = replay.checks.find(frame);
        if (recording || first_difference != 0 || expected == replay.checks.end()) return;
        if (expected->second.state != now.state || expected->second.page != now.page) {
            first_difference = frame;
            ADD_FAILURE() << GetParam().filename() << " differs first at frame " << frame
                          << (expected->second.state != now.state ? " (state)" : "")
                          << (expected->second.page != now.page ? " (page)" : "")
                          << "; the state there:\n"
                          << state_dump(s) << "the page there:\n"
                          << headless::page_text(page);
        }
    });
    const headless::Outcome outcome = scenario.run([&] { game_main(s); });
    const std::string end = outcome_summary(outcome, scenario);

    if (recording) {
        replay.checks = seen;
        replay.end = end;
        write_replay(GetParam(), replay);
        // What the recorded game came to, for the recorder to look at.
        std::cout << "recorded " << GetParam().filename() << ": " << end << "\nlast page:\n"
                  << headless::page_text(outcome.last_page) << "final state:\n"
                  << state_dump(s);
        return;
    }
    if (first_difference == 0) {
        EXPECT_EQ(seen.size(), replay.checks.size()) << "the run ended at a different frame";
        EXPECT_EQ(end, replay.end) << "the run ended differently";
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest, testing::ValuesIn(replay_files()),
                         [](const auto& info) { return info.param.stem().string(); });

} // namespace
