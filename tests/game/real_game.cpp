// The real game under its own X server: the window shows the pages that the headless run
// shows at the same moments, "d" keys move the figure, closing the window ends the game with
// status 0, and the background music reaches the sound output (OpenAL Soft's wave writer).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "child_process.h"
#include "game_runs.h"
#include "score_files.h"
#include "screen_checks.h"
#include "typing.h"
#include "waits.h"
#include "x_client.h"
#include "x_server.h"

namespace {

uint32_t in_vga_colour(uint8_t index) { return vga_palette()[index]; }

namespace fs = std::filesystem;

// The page x of the leftmost screen column showing the colour, or -1.
int leftmost_page_x(const std::vector<uint32_t>& screen, int width, uint32_t rgb)
{
    for (int x = 0; x < width; ++x)
        for (size_t i = static_cast<size_t>(x); i < screen.size(); i += static_cast<size_t>(width))
            if (screen[i] == rgb) return (2 * x + 1) * 320 / (2 * width);
    return -1;
}

double rms_amplitude(const fs::path& wav)
{
    const std::string command = "sox '" + wav.string() + "' -n stat 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string report;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) report += buffer;
    pclose(pipe);
    const std::string label = "RMS     amplitude:";
    const size_t at = report.find(label);
    return at == std::string::npos ? -1 : std::atof(report.c_str() + at + label.size());
}

// A full name file, so that the start-up read raises no error box.
std::string name_file_bytes()
{
    return fixtures::crlf_lines({"Ann", "Bea", "Cid", "Dot", "Eve", "Fay", "Gus", "Hal"});
}

// The pages the headless game shows at the title and at the level 1 intro, from the same
// files as the real run.
struct ReferencePages {
    Page title;
    Page intro;
};

ReferencePages reference_pages()
{
    ReferencePages pages;
    {
        GameState s;
        headless::Scenario run;
        run.write_file(name_file, name_file_bytes());
        pages.title = run.run([&] { game_main(s); }).last_page;
    }
    GameState s;
    headless::Scenario run;
    run.write_file(name_file, name_file_bytes())
        .press_at_next_wait("1")
        .on_frame(1, [&](const Page& page) { pages.intro = page; })
        .stop_at_frame(1);
    run.run([&] { game_main(s); });
    return pages;
}

class RealGame : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!on_path("Xvfb") || !on_path("xdotool") || !on_path("sox")) return;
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
        if (!server_) GTEST_SKIP() << "Xvfb, xdotool or sox is not installed";
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        setenv("DISPLAY", display_.c_str(), 1);
        x_ = std::make_unique<XClient>(display_);
        ASSERT_TRUE(x_->connected());
        folder_ = fs::temp_directory_path() / ("brindlemoor-real-game-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        const fs::path built = GAME_FOLDER;
        fs::copy_file(built / "brindlemoor", folder_ / "brindlemoor");
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().extension() == ".ogg") fs::copy_file(entry.path(), folder_ / entry.path().filename());
        std::ofstream(folder_ / name_file, std::ios::binary) << name_file_bytes();
        std::ofstream(folder_ / "alsoft.ini") << "[general]\ndrivers=wave\n[wave]\nfile="
                                              << (folder_ / "output.wav").string() << "\n";
        setenv("ALSOFT_CONF", (folder_ / "alsoft.ini").c_str(), 1);
    }

    void TearDown() override
    {
        game_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    void type(const std::vector<std::string>& keys) const
    {
        ASSERT_TRUE(type_into(*x_, window_, keys));
    }

    std::vector<uint32_t> screen() const { return x_->grab(x_->area_of(window_)); }

    testing::AssertionResult shows(const Page& page) const
    {
        XClient::Area area;
        const bool same = eventually(
            [&] {
                area = x_->area_of(window_);
                return x_->grab(area) == stretched(page, area.width, area.height, in_vga_colour);
            });
        if (same) return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the " << area.width << "x" << area.height << " window shows another picture";
    }

    static XServer* server_;
    static std::string display_;
    std::unique_ptr<XClient> x_;
    fs::path folder_;
    std::unique_ptr<ChildProcess> game_;
    unsigned long window_ = 0;
};

XServer* RealGame::server_ = nullptr;
std::string RealGame::display_;

TEST_F(RealGame, PlaysFromTheTitleIntoTheLevelAndEndsWithItsWindow)
{
    const ReferencePages pages = reference_pages();
    game_ = std::make_unique<ChildProcess>(std::vector<std::string>{(folder_ / "brindlemoor").string()});
    ASSERT_TRUE(eventually([&] { return (window_ = x_->find_window("Untitled")) != 0; }));

    // The title's wait ends at a key pressed after it begins: one typed while the game loads
    // its sounds would only stay queued.
    ASSERT_TRUE(shows(pages.title)) << "title screen";
    type({"1"});
    // The intro stays for six seconds, far longer than a busy machine takes to show it.
    ASSERT_TRUE(shows(pages.intro)) << "level 1 intro";

    const uint32_t play_background = vga_palette()[120];
    const uint32_t figure = vga_palette()[35];
    const XClient::Area full_screen = {0, 0, 1024, 768};
    std::vector<uint32_t> picture;
    ASSERT_TRUE(eventually(
        [&] {
            picture = screen();
            const auto field = std::count(picture.begin(), picture.end(), play_background);
            return picture.size() == 1024u * 768u && field > 1024 * 768 * 8 / 10;
        }))
        << "no full-screen play picture";
    EXPECT_EQ(x_->area_of(window_).width, full_screen.width);
    // A demon passing over the figure hides its edge for a frame: look again.
    const auto figure_at = [&](int page_x) {
        return eventually(
            [&] { return leftmost_page_x(screen(), full_screen.width, figure) == page_x; });
    };
    EXPECT_TRUE(figure_at(250)) << "the figure is not at its start";
    for (int step = 1; step <= 2; ++step) {
        type(std::vector<std::string>(10, "d"));
        EXPECT_TRUE(figure_at(250 + 10 * step)) << "the figure did not move 10 pixels east";
    }

    x_->ask_to_close(window_);
    const auto status = game_->wait_for_exit(hang_seconds);
    ASSERT_TRUE(status.has_value()) << "the game still runs after its window was closed";
    EXPECT_EQ(*status, 0);
    EXPECT_GT(rms_amplitude(folder_ / "output.wav"), 0.02) << "no music in the sound output";
}

} // namespace
