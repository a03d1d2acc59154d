// The real score viewer under its own X server: its window shows the page that the headless run
// of the same files leaves, Enter ends it with status 0, and a missing name file brings up its
// error boxes, answered from the keyboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "headless.h"
#include "score_files.h"
#include "score_fixtures.h"
#include "screen_checks.h"
#include "typing.h"
#include "viewer.h"
#include "waits.h"
#include "x_client.h"
#include "x_server.h"

using namespace fixtures;

namespace {

uint32_t in_vga_colour(uint8_t index) { return vga_palette()[index]; }

class RealViewer : public ::testing::Test {
protected:
    // One X server for all tests, on a display number it picks itself.
    static void SetUpTestSuite()
    {
        server_ = new XServer();
        display_ = server_->display;
    }

    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        setenv("DISPLAY", display_.c_str(), 1);
        x_ = std::make_unique<XClient>(display_);
        ASSERT_TRUE(x_->connected());
        // The program makes its own folder the working directory: a copy beside the fixtures.
        std::filesystem::copy_file(VIEWER_PATH, files_.folder() / "brindlemoor-scores");
    }

    // The page that the viewer leaves on the headless host over the same files.
    Page headless_page() const
    {
        return files_.next_run().type_at_next_line(headless::enter).run(ViewerMain).last_page;
    }

    void start()
    {
        const std::string program = (files_.folder() / "brindlemoor-scores").string();
        viewer_ = std::make_unique<ChildProcess>(std::vector<std::string>{program});
    }

    // The window with this title, once it is there and is not `other`.
    unsigned long window_titled(const std::string& title, unsigned long other = 0) const
    {
        unsigned long window = 0;
        eventually([&] {
            window = x_->find_window(title);
            return window != 0 && window != other;
        });
        return window == other ? 0 : window;
    }

    void press(unsigned long window, const std::string& key) const
    {
        ASSERT_TRUE(type_into(*x_, window, {key}));
    }

    void expect_window_shows(unsigned long window, const Page& page) const
    {
        const XClient::Area area = x_->area_of(window);
        ASSERT_EQ(area.width, 640);
        ASSERT_EQ(area.height, 400);
        const std::vector<uint32_t> expected = stretched(page, page.width, page.height, in_vga_colour);
        std::vector<uint32_t> shown;
        eventually([&] { return (shown = x_->grab(area)) == expected; });
        ASSERT_EQ(shown.size(), expected.size());
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != expected[i];
        EXPECT_EQ(differing, 0u) << "pixels differ from the headless page:\n"
                                 << headless::page_text(page);
    }

    void expect_ends_with_status_0(unsigned long window) const
    {
        press(window, "Return");
        const auto status = viewer_->wait_for_exit(hang_seconds);
        ASSERT_TRUE(status.has_value()) << "the viewer still runs";
        EXPECT_EQ(*status, 0);
    }

    static XServer* server_;
    static std::string display_;
    headless::Scenario files_;
    std::unique_ptr<XClient> x_;
    std::unique_ptr<ChildProcess> viewer_;
};

XServer* RealViewer::server_ = nullptr;
std::string RealViewer::display_;

TEST_F(RealViewer, ShowsTheRankingInItsWindowAndEndsWithEnter)
{
    files_.write_file(score_file, std::string(3, '\0') + float_bytes({1500, 0.5f, 10000000, -250}))
        .write_file(name_file,
                    crlf_lines({"Ann", "Bob", "Cid", "Dot", "Eve", "Fay", "Gus", "Hal"}));
    start();
    const unsigned long window = window_titled("Untitled");
    ASSERT_NE(window, 0u) << "no window titled Untitled";
    expect_window_shows(window, headless_page());
    expect_ends_with_status_0(window);
}

TEST_F(RealViewer, AMissingNameFileShowsBox53ThenEight52s)
{
    files_.write_file(score_file, std::string(3, '\0') + float_bytes({1500, 1200}));
    start();
    unsigned long box = window_titled("Unhandled Error #53");
    ASSERT_NE(box, 0u) << "no box for error 53";
    press(box, "y");
    for (int read = 1; read <= 8; ++read) {
        box = window_titled("Unhandled Error #52", box);
        ASSERT_NE(box, 0u) << "no box for error 52 at name read " << read;
        press(box, "y");
    }
    const unsigned long window = window_titled("Untitled");
    ASSERT_NE(window, 0u);
    expect_window_shows(window, headless_page());
    expect_ends_with_status_0(window);
}

} // namespace
