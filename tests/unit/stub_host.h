// A host for the core's unit tests: a clock the test sets, keys fed at each wait, answers for
// the error box, and a record of what the core handed to it.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/core.h"
#include "host.h"

struct StubHost {
    double steady_seconds = 0;
    double seconds_since_midnight = 0;
    bool stop_requested = false;

    // Fed into the key queue one at each wait; a wait with none left requests a stop
    // instead, so that a test never hangs.
    std::deque<std::string> keys_for_waits;
    std::vector<WaitKind> wait_kinds;
    std::vector<double> wait_seconds;

    std::deque<bool> box_answers; // Yes once they run out
    struct Box {
        std::string title;
        std::string text;
        int automatic_pages_before = 0; // pages handed over automatically before the box
    };
    std::vector<Box> boxes;

    int automatic_pages = 0;
    int manual_pages = 0;
    int fullscreen_requests = 0;
    int yields = 0;
    int pause_checks = 0;
    int sound_closes = 0;
    std::vector<std::string> sound_calls;
};

StubHost& stub();

// Every test starts from the program start state of the core and a fresh stub.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
};

// ... in a working directory of its own, removed afterwards.
class FileTest : public CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void write_file(const std::string& name, const std::string& bytes);
    static std::string read_file(const std::string& name);

private:
    std::filesystem::path previous_directory_;
    std::filesystem::path directory_;
};
