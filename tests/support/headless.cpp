// The harness's Scenario: a script built step by step, a folder for the run's files.
#include "headless.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace headless {

namespace fs = std::filesystem;

namespace {

// Unique per process and run, emptied first in case a crashed run of an earlier process with
// the same id left it behind.
std::shared_ptr<const fs::path> fresh_folder()
{
    // Counts up for the life of the process: in process 500 the first two Scenarios without a
    // folder of their own get names ending in 500-1 and 500-2.
    static int folders_made = 0;
    const fs::path folder = fs::temp_directory_path() /
                            ("brindlemoor-run-" + std::to_string(getpid()) + "-" +
                             std::to_string(++folders_made));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // This deleter runs when the last Scenario sharing the pointer goes. It takes an error code so
    // that a failed removal throws nothing while a Scenario is being destroyed.
    return {new fs::path(folder), [](const fs::path* path) {
                std::error_code ignored;
                fs::remove_all(*path, ignored);
                delete path;
            }};
}

// A folder named by the caller keeps what it holds and gets no removing deleter, so it outlives
// its Scenarios.
std::shared_ptr<const fs::path> given_folder(const fs::path& folder)
{
    fs::create_directories(folder);
    return std::make_shared<const fs::path>(folder);
}

} // namespace

std::string repeat(const std::string& keys, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += keys;
    return repeated;
}

std::vector<std::string> split_keys(const std::string& keys)
{
    std::vector<std::string> split;
    for (size_t i = 0; i < keys.size(); ++i) {
        // A zero byte takes the next byte with it, whatever that is; a zero at the very end stands
        // as a key of one byte. In "a" + key(72) + "b" the pair at 1 and 2 moves i to 2, and the
        // loop goes on at 3.
        const size_t length = keys[i] == '\0' && i + 1 < keys.size() ? 2 : 1;
        split.push_back(keys.substr(i, length));
        i += length - 1;
    }
    return split;
}

Scenario::Scenario(fs::path folder)
    : folder_(folder.empty() ? fresh_folder() : given_folder(folder))
{
}

Scenario Scenario::next_run() const
{
    // The copy shares the folder pointer, so a temporary folder stays until both are gone.
    // Clearing the script also drops the clock, the limits and the frame watchers.
    Scenario next = *this;
    next.script_ = {};
    return next;
}

Scenario& Scenario::press_before_start(const std::string& keys)
{
    for (std::string& one : split_keys(keys)) script_.before_start.push_back(std::move(one));
    return *this;
}

Scenario& Scenario::press_at(int frame, int poll, const std::string& keys)
{
    script_.at_polls.push_back({frame, poll, split_keys(keys)});
    return *this;
}

Scenario& Scenario::press_at_next_wait(const std::string& keys)
{
    // Each call adds one entry, for one wait. "" splits into no keys but still adds its entry,
    // which is how a wait is let go by.
    script_.at_key_waits.push_back(split_keys(keys));
    return *this;
}

Scenario& Scenario::type_at_next_line(const std::string& keys)
{
    script_.at_line_waits.push_back(split_keys(keys));
    return *this;
}

Scenario& Scenario::answer_boxes(const std::vector<bool>& answers)
{
    script_.box_answers.insert(script_.box_answers.end(), answers.begin(), answers.end());
    return *this;
}

Scenario& Scenario::stop_at_frame(int frame)
{
    script_.stop_frame = frame;
    return *this;
}

Scenario& Scenario::frame_limit(int frames)
{
    script_.frame_limit = frames;
    return *this;
}

Scenario& Scenario::clock(double start_seconds, double seconds_per_poll)
{
    script_.start_seconds = start_seconds;
    script_.seconds_per_poll = seconds_per_poll;
    return *this;
}

Scenario& Scenario::on_frame(std::function<void(int, const Page&)> watch)
{
    script_.frame_watchers.push_back(std::move(watch));
    return *this;
}

Scenario& Scenario::on_frame(int frame, std::function<void(const Page&)> watch)
{
    // Wrapped as a watcher of every frame, so both kinds share one list in the order they were
    // added.
    return on_frame([frame, watch = std::move(watch)](int presented, const Page& page) {
        if (presented == frame) watch(page);
    });
}

Scenario& Scenario::write_file(const std::string& name, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the program opens it. An existing file is replaced.
    std::ofstream(folder() / name, std::ios::binary) << bytes;
    return *this;
}

std::string Scenario::read_file(const std::string& name) const
{
    // A missing file and an empty one both read as ""; file_exists tells them apart.
    std::ifstream in(folder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Scenario::file_exists(const std::string& name) const { return fs::exists(folder() / name); }

const fs::path& Scenario::folder() const { return *folder_; }

Outcome Scenario::run(const std::function<void()>& main_routine)
{
    return run_program(script_, folder(), main_routine);
}

// These operators stand in the namespace of their types, where the test framework's printer finds
// them by argument lookup.
std::ostream& operator<<(std::ostream& out, Reason reason)
{
    // Without a default label compilers can warn of a reason left out here; a value outside the
    // enum is printed as its number below.
    switch (reason) {
    case Reason::ended: return out << "ended";
    case Reason::stopped: return out << "stopped";
    case Reason::stalled: return out << "stalled";
    case Reason::frame_limit: return out << "frame_limit";
    }
    return out << "Reason(" << static_cast<int>(reason) << ")";
}

std::ostream& operator<<(std::ostream& out, const SoundEvent& event)
{
    return out << "{" << event.op << " \"" << event.file << "\" handle " << event.handle
               << " frame " << event.frame << "}";
}

std::ostream& operator<<(std::ostream& out, const ErrorBox& box)
{
    return out << "{\"" << box.title << "\" \"" << box.text << "\" frame " << box.frame << "}";
}

std::ostream& operator<<(std::ostream& out, const Cell& cell)
{
    // The colours are uint8_t, which a stream would print as characters; int{} makes them numbers.
    return out << "{'" << cell.ch << "' " << int{cell.foreground} << " on " << int{cell.background}
               << "}";
}

} // namespace headless
