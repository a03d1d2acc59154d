// The real host under its own X server: the picture on the screen, the keys the program
// receives, the ways a run ends, and the error box.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>

#include "child_process.h"
#include "probe_pages.h"
#include "screen_checks.h"
#include "typing.h"
#include "waits.h"
#include "x_client.h"
#include "x_server.h"

namespace {

// The first 16 colours of the VGA palette, known independently of the run-time layer.
constexpr std::array<uint32_t, 16> vga_first_16 = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A page as read back from the probe's file: one palette index per pixel, row by row from the top
// left. Empty pixels mean that no valid page could be read.
struct Page {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The pid must be the one the probe itself sees, since the probe builds the name from its own
// getpid().
std::filesystem::path probe_page_path(int pid) {
    return std::filesystem::path(PROBE_PATH).parent_path() / probe_page_file(pid);
}

// Call it only after the probe's "shown" line: the probe closes the file before it prints that, so
// the page is whole by then.
Page read_probe_page(int pid) {
    std::ifstream in(probe_page_path(pid), std::ios::binary);
    std::string magic;
    int largest_value = 0;
    Page page;
    in >> magic >> page.width >> page.height >> largest_value;
    // Takes just the single newline after the largest value. Skipping white space instead would
    // also eat leading pixels whose index happens to be a white space code, such as 9 or 10.
    in.get();
    // When the file is missing, width and height are still 0 and nothing is allocated.
    page.pixels.resize(static_cast<size_t>(page.width) * page.height);
    in.read(reinterpret_cast<char*>(page.pixels.data()),
            static_cast<std::streamsize>(page.pixels.size()));
    // A file with too few pixels fails the read as well, so a cut-off page comes back empty and
    // not padded with black.
    return in && magic == "P5" ? page : Page{};
}

const std::string main_title = "Untitled";
// The number is the one the probe raises on key e; the two must change together.
const std::string box_title = "Unhandled Error #53";

// Each test gets a fresh probe and X client, while the X server is shared through the static
// members. SetUp returns with the first page on the screen, so a test may type at once.
class RealHost : public ::testing::Test {
protected:
    // One X server for the whole test program, on a display number it picks itself.
    static void SetUpTestSuite() {
        // Without Xvfb server_ stays null, which SetUp turns into a skip. A server that did not
        // start leaves display_ empty instead, and that is a failure.
        if (!on_path("Xvfb")) return;
        server_ = new XServer();
        display_ = server_->display;
        if (!display_.empty()) setenv("DISPLAY", display_.c_str(), 1);
    }

    // googletest runs this for each suite built on the fixture, the derived ones too, so server_
    // must be null again before the next suite starts.
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (!server_) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        x_ = std::make_unique<XClient>(display_);
        ASSERT_TRUE(x_->connected());
        probe_ = std::make_unique<ChildProcess>(std::vector<std::string>{PROBE_PATH});
        ASSERT_TRUE(probe_->wait_for_line("shown text", hang_seconds));
        window_ = wait_for_window(main_title);
        ASSERT_NE(window_, 0u);
        // The host listens to the keys from just before it first draws: a key typed into the
        // window while it is still blank is lost.
        ASSERT_TRUE(screen_shows(read_probe_page(probe_->pid()), x_->area_of(window_)));
    }

    // Runs after a skipped or failed SetUp too, when there may be no probe. The pid is taken first
    // because the reset drops the object that knows it.
    void TearDown() override {
        if (!probe_) return;
        const int pid = probe_->pid();
        probe_.reset(); // ended, so that it writes no more
        std::filesystem::remove(probe_page_path(pid));
    }

    // Gives 0 when no such window turns up in time, so callers check for that before using the
    // result.
    unsigned long wait_for_window(const std::string& title) const {
        unsigned long window = 0;
        eventually([&] { return (window = x_->find_window(title)) != 0; });
        return window;
    }

    // A failed assertion in here leaves only this helper; the calling test carries on with its
    // next statement.
    void type(const std::vector<std::string>& keys) const {
        ASSERT_TRUE(type_into(*x_, window_, keys));
    }

    // x and y count from the window's own top left corner, not the screen's.
    void click(unsigned long window, int x, int y) const {
        ASSERT_EQ(run_command({"xdotool", "mousemove", "--window", std::to_string(window),
                               std::to_string(x), std::to_string(y), "click", "1"}),
                  0);
    }

    ::testing::AssertionResult screen_shows(const Page& page, const XClient::Area& area) const {
        // Must come before the stretching, which would index into the empty pixels.
        if (page.pixels.empty()) return ::testing::AssertionFailure() << "no page written";
        const std::vector<uint32_t> expected = stretched(page, area.width, area.height, [](uint8_t index) {
            // The probe draws with the first 16 colours only; anything else cannot match.
            return index < 16 ? vga_first_16[index] : 0xFF000000u;
        });
        std::vector<uint32_t> screen;
        // Grabs anew on each try and keeps the last picture, which the lines below then compare
        // and describe.
        eventually([&] { return (screen = x_->grab(area)) == expected; });
        if (screen == expected) return ::testing::AssertionSuccess();
        // The loop below indexes both pictures with one counter, so their sizes must agree.
        if (screen.size() != expected.size())
            return ::testing::AssertionFailure() << "could not read the screen";
        size_t wrong = 0;
        size_t first = 0;
        // Runs backwards so that first ends up at the lowest differing index. With a width of 640,
        // index 1285 is reported as (5, 2).
        for (size_t i = screen.size(); i-- > 0;)
            if (screen[i] != expected[i]) ++wrong, first = i;
        return ::testing::AssertionFailure()
               << wrong << " pixels differ, first at (" << first % area.width << ", "
               << first / area.width << "): " << std::hex << screen[first] << " instead of "
               << expected[first];
    }

    void expect_ends_with_status_0() const {
        const auto status = probe_->wait_for_exit(hang_seconds);
        ASSERT_TRUE(status.has_value()) << "the program still runs";
        EXPECT_EQ(*status, 0);
    }

    static XServer* server_;
    static std::string display_;
    std::unique_ptr<XClient> x_;
    std::unique_ptr<ChildProcess> probe_;
    unsigned long window_ = 0;
};

XServer* RealHost::server_ = nullptr;
std::string RealHost::display_;

TEST_F(RealHost, ShowsTheTextPageInA640By400WindowAtTheCorner) {
    const Page page = read_probe_page(probe_->pid());
    EXPECT_EQ(page.width, 640);
    EXPECT_EQ(page.height, 400);
    const XClient::Area area = x_->area_of(window_);
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 0);
    EXPECT_EQ(area.width, 640);
    EXPECT_EQ(area.height, 400);
    EXPECT_TRUE(screen_shows(page, area));
}

// At twice the size, screen columns 0 and 1 both show page column 0, and columns 2 and 3 show page
// column 1.
TEST_F(RealHost, ShowsThe320By200PageDoubledWithoutSmoothing) {
    type({"g"});
    ASSERT_TRUE(probe_->wait_for_line("shown graphics", hang_seconds));
    const Page page = read_probe_page(probe_->pid());
    EXPECT_EQ(page.width, 320);
    EXPECT_EQ(page.height, 200);
    EXPECT_TRUE(screen_shows(page, {0, 0, 640, 400}));
}

TEST_F(RealHost, FullScreenStretchesThePageOverTheScreen) {
    type({"g", "f"});
    ASSERT_TRUE(probe_->wait_for_line("fullscreen", hang_seconds));
    const Page page = read_probe_page(probe_->pid());
    // The probe prints its line right after the request, when the window may not have grown yet,
    // so the width is polled. The page is then stretched 3.2 times across and 3.84 times down.
    ASSERT_TRUE(eventually([&] { return x_->area_of(window_).width == 1024; }));
    EXPECT_TRUE(screen_shows(page, {0, 0, 1024, 768}));
}

TEST_F(RealHost, KeysArriveAsCharactersOrScanCodes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a", "61"},        {"A", "41"},        {"space", "20"},    {"Return", "0d"},
        {"BackSpace", "08"}, {"Escape", "1b"},   {"Tab", "09"},      {"Up", "00 48"},
        {"Down", "00 50"},  {"Left", "00 4b"},  {"Right", "00 4d"}, {"Home", "00 47"},
        {"End", "00 4f"},   {"Prior", "00 49"}, {"Next", "00 51"},  {"Insert", "00 52"},
        {"Delete", "00 53"}, {"F1", "00 3b"},   {"F10", "00 44"},   {"F11", "00 85"},
        {"F12", "00 86"},   {"ctrl+a", "01"},   {"KP_Home", "00 47"},
    };
    // One at a time: more than the key queue holds could be dropped by a busy program.
    for (const auto& [key, bytes] : cases) {
        // Takes the very next line, so a key that arrived twice would upset the case after it.
        type({key});
        const auto line = probe_->read_line(hang_seconds);
        ASSERT_TRUE(line.has_value()) << "nothing for " << key;
        EXPECT_EQ(*line, "key " + bytes) << "for " << key;
    }
}

TEST_F(RealHost, PauseLastsUntilTheNextKeyWhichIsNotTyped) {
    // Key a ends the pause and is swallowed; b is then the first key the program sees, as 62.
    type({"Pause", "a", "b"});
    const auto line = probe_->read_line(hang_seconds);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, "key 62");
}

// Keys as xdotool names them; none: the window manager's close. The prompt, when there is one,
// is the probe's key for a wait and the line it prints on entering it.
struct Ending {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    std::string name;
    std::vector<std::string> keys;
    std::string prompt_key{};
    std::string prompt_line{};
};

// googletest finds this by argument type, so it must stay in the namespace of Ending.
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class RealHostEnds : public RealHost, public ::testing::WithParamInterface<Ending> {};

TEST_P(RealHostEnds, WithStatus0) {
    if (!GetParam().prompt_key.empty()) {
        type({GetParam().prompt_key});
        if (GetParam().prompt_line.empty()) // Pause prints nothing: time for it to take hold
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        else
            ASSERT_TRUE(probe_->wait_for_line(GetParam().prompt_line, hang_seconds));
    }
    // The window is asked to close only after any prompt has been reached, so the close meets the
    // program in that wait.
    if (GetParam().keys.empty())
        x_->ask_to_close(window_);
    else
        type(GetParam().keys);
    expect_ends_with_status_0();
}

// The last case names a prompt key but no line, so it takes the fixed delay; the two before it
// wait for their line.
INSTANTIATE_TEST_SUITE_P(Each, RealHostEnds,
                         ::testing::Values(Ending{"ClosingTheWindow", {}},
                                           Ending{"AltF4", {"alt+F4"}},
                                           Ending{"Break", {"ctrl+Pause"}},
                                           Ending{"CtrlScrollLock", {"ctrl+Scroll_Lock"}},
                                           Ending{"ReturnFromTheMainRoutine", {"q"}},
                                           Ending{"ClosingTheWindowAtAKeyWait", {}, "w",
                                                  "waiting for a key"},
                                           Ending{"AltF4WhileTypingALine", {"alt+F4"}, "l",
                                                  "typing a line"},
                                           Ending{"ClosingTheWindowWhilePaused", {}, "Pause"}),
                         [](const auto& info) { return info.param.name; });

enum class Gesture { key, click_yes, click_no, close_box, destroy_box, close_main_window };

// The key counts only for Gesture::key. goes_on tells whether raise_error is expected to return,
// which the probe shows by printing "continued".
struct Answer {
    std::string name;
    Gesture gesture;
    std::string key;
    bool goes_on;
};

void PrintTo(const Answer& answer, std::ostream* out) {
    *out << answer.name;
}

class RealHostErrorBox : public RealHost, public ::testing::WithParamInterface<Answer> {
protected:
    // The buttons sit side by side at the bottom centre of the box.
    void click_button(unsigned long box, bool yes) const {
        const XClient::Area area = x_->area_of(box);
        // Yes lies 48 pixels left of the middle and No 48 right, both 28 up from the bottom edge.
        // In a box of 300 x 120 that would be (102, 92) and (198, 92).
        click(box, area.width / 2 + (yes ? -48 : 48), area.height - 28);
    }

    void give(const Answer& answer, unsigned long box) const {
        switch (answer.gesture) {
        case Gesture::key: ASSERT_TRUE(type_into(*x_, box, {answer.key})); break;
        case Gesture::click_yes: click_button(box, true); break;
        case Gesture::click_no: click_button(box, false); break;
        case Gesture::close_box: x_->ask_to_close(box); break;
        case Gesture::destroy_box:
            ASSERT_EQ(run_command({"xdotool", "windowclose", std::to_string(box)}), 0);
            break;
        // The one gesture that leaves the box alone and acts on the main window behind it.
        case Gesture::close_main_window: x_->ask_to_close(window_); break;
        }
    }
};

TEST_F(RealHost, TheErrorBoxIsCentredOverTheMainWindow) {
    type({"e"});
    ASSERT_TRUE(probe_->wait_for_line("error box", hang_seconds));
    // The probe prints "error box" before it raises the error, so the line alone does not mean
    // that the box is up.
    const unsigned long box = wait_for_window(box_title);
    ASSERT_NE(box, 0u) << "no window titled " << box_title;
    const XClient::Area main = x_->area_of(window_);
    const XClient::Area area = x_->area_of(box);
    EXPECT_EQ(area.x + area.width / 2, main.x + main.width / 2);
    EXPECT_EQ(area.y + area.height / 2, main.y + main.height / 2);
}

TEST_P(RealHostErrorBox, AnswerDecidesWhetherTheProgramGoesOn) {
    type({"e"});
    ASSERT_TRUE(probe_->wait_for_line("error box", hang_seconds));
    const unsigned long box = wait_for_window(box_title);
    ASSERT_NE(box, 0u) << "no window titled " << box_title;

    give(GetParam(), box);
    if (GetParam().goes_on) {
        EXPECT_TRUE(probe_->wait_for_line("continued", hang_seconds));
        // The box must be gone before the next key is typed, or it could still hold the focus.
        EXPECT_TRUE(eventually([&] { return x_->find_window(box_title) == 0; }));
        // The probe has no command for x, so it prints just the key's line.
        type({"x"});
        EXPECT_TRUE(probe_->wait_for_line("key 78", hang_seconds))
            << "keys go to the program again";
    } else {
        expect_ends_with_status_0();
        // The program has already ended, so a short wait is enough to find a line it left behind.
        EXPECT_FALSE(probe_->wait_for_line("continued", 0.1));
    }
}

// Only Y, Enter and a click on Yes go on. Closing or destroying either window named here counts
// like No: the run ends with status 0.
INSTANTIATE_TEST_SUITE_P(
    Each, RealHostErrorBox,
    ::testing::Values(Answer{"KeyY", Gesture::key, "y", true},
                      Answer{"KeyEnter", Gesture::key, "Return", true},
                      Answer{"KeyN", Gesture::key, "n", false},
                      Answer{"ClickYes", Gesture::click_yes, "", true},
                      Answer{"ClickNo", Gesture::click_no, "", false},
                      Answer{"ClosingTheBox", Gesture::close_box, "", false},
                      Answer{"DestroyingTheBox", Gesture::destroy_box, "", false},
                      Answer{"ClosingTheMainWindow", Gesture::close_main_window, "", false}),
    [](const auto& info) { return info.param.name; });

} // namespace
