/*
 * Answers the core's host calls from one StubHost and notes there what the core asked for. The
 * fixtures reset the core and that record before each test, and tests then script the record
 * through stub(). No wait blocks: it delivers the next key or requests a stop. File tests also run
 * in a temporary directory.
 */
#include "stub_host.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

#include "core/keys.h"

StubHost& stub()
{
    static StubHost host;
    return host;
}

void CoreTest::SetUp()
{
    // The core goes first, so that any host calls made by its reset are wiped from the record as
    // well.
    core_reset();
    stub() = StubHost{};
}

void FileTest::SetUp()
{
    CoreTest::SetUp();
    // Saved before the change of directory, since TearDown has to leave the temporary directory
    // before removing it.
    previous_directory_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "core_files_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the buffer must be writable and holds the
    // real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
}

void FileTest::TearDown()
{
    core_reset(); // closes what the test left open
    std::filesystem::current_path(previous_directory_);
    std::filesystem::remove_all(directory_);
}

void FileTest::write_file(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string FileTest::read_file(const std::string& name)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void host_yield() { ++stub().yields; }

void host_wait_for_press(uint64_t, double seconds, WaitKind kind)
{
    StubHost& host = stub();
    host.wait_kinds.push_back(kind);
    host.wait_seconds.push_back(seconds);
    if (host.keys_for_waits.empty()) {
        // The flag stays set, so later calls to host_stop_requested report the stop too.
        host.stop_requested = true;
        return;
    }
    key_queue_push(host.keys_for_waits.front());
    host.keys_for_waits.pop_front();
}

double host_seconds_since_midnight() { return stub().seconds_since_midnight; }

double host_steady_seconds() { return stub().steady_seconds; }

void host_show_page(const uint8_t*, int, int, bool manual)
{
    ++(manual ? stub().manual_pages : stub().automatic_pages);
}

void host_request_fullscreen() { ++stub().fullscreen_requests; }

bool host_error_box(const std::string& title, const std::string& text)
{
    StubHost& host = stub();
    // The page count is copied now, so a test can tell whether the page was shown before the box.
    host.boxes.push_back({title, text, host.automatic_pages});
    if (host.box_answers.empty()) return true;
    const bool answer = host.box_answers.front();
    host.box_answers.pop_front();
    return answer;
}

bool host_stop_requested() { return stub().stop_requested; }

void host_hold_while_paused() { ++stub().pause_checks; }

int32_t host_sound_load(const std::string& file)
{
    stub().sound_calls.push_back("load " + file);
    // Each file gets the same handle, so playing it is recorded as "play 7" or "loop 7".
    return 7;
}

void host_sound_play(int32_t handle, bool looped)
{
    stub().sound_calls.push_back((looped ? "loop " : "play ") + std::to_string(handle));
}

void host_sound_stop(int32_t handle) { stub().sound_calls.push_back("stop " + std::to_string(handle)); }

void host_sound_play_file_once(const std::string& file)
{
    stub().sound_calls.push_back("once " + file);
}

void host_sound_close() { ++stub().sound_closes; }
