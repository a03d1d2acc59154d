// Both programs where DISPLAY names a display that no X server serves: every run says so in one
// line on standard error, fails at once, and never starts the program's main routine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "waits.h"
#include "x_client.h"

namespace {

namespace fs = std::filesystem;

// Far above the numbers that X servers, the tests' own among them, take first.
std::string display_nobody_serves() {
    for (int number = 900; number < 1000; ++number) {
        const std::string display = ":" + std::to_string(number);
        if (!XClient(display).connected()) return display;
    }
    return "";
}

std::vector<std::string> files_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

// The program, copied into a folder of its own: there it would make its score files if its main
// routine ran.
class WithoutADisplay : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        display_ = display_nobody_serves();
        ASSERT_FALSE(display_.empty()) << "every display from :900 to :999 is served";
        setenv("DISPLAY", display_.c_str(), 1);
        folder_ = fs::temp_directory_path() /
                  ("brindlemoor-no-display-" + std::to_string(getpid()) + "-" + GetParam());
        fs::create_directories(folder_);
        fs::copy_file(fs::path(GAME_FOLDER) / GetParam(), folder_ / GetParam());
    }

    void TearDown() override {
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    std::string display_;
    fs::path folder_;
};

// The runs go side by side, so that a hang of any of them costs one limit, not twenty.
TEST_P(WithoutADisplay, EveryRunSaysSoInOneLineAndFails) {
    constexpr int runs = 20;
    std::vector<std::unique_ptr<ChildProcess>> started;
    for (int run = 0; run < runs; ++run)
        started.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
            "sh", "-c", "exec \"$0\" 2>&1", (folder_ / GetParam()).string()}));
    for (int run = 0; run < runs; ++run) {
        ChildProcess& program = *started[run];
        const auto status = program.wait_for_exit(hang_seconds);
        ASSERT_TRUE(status.has_value()) << "run " << run << " still runs";
        EXPECT_NE(*status, 0) << "run " << run;
        std::vector<std::string> lines;
        while (const auto line = program.read_line(hang_seconds)) lines.push_back(*line);
        ASSERT_EQ(lines.size(), 1u) << "run " << run << ": " << testing::PrintToString(lines);
        EXPECT_NE(lines[0].find("display '" + display_ + "'"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(files_in(folder_), std::vector<std::string>{GetParam()})
        << "the main routine ran without a window";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WithoutADisplay,
                         ::testing::Values("brindlemoor", "brindlemoor-scores"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
