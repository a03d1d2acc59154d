// The real host's window at its edges, under X servers of the test's own: a main window that
// another client destroys, an error box that keeps the main window's keys from the program and
// the focus for itself, under a window manager or none, a failed X request, and an X server
// that goes away while the program waits.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "probe_pages.h"
#include "screen_checks.h"
#include "typing.h"
#include "waits.h"
#include "x_client.h"
#include "x_server.h"

namespace {

const std::string main_title = "Untitled";
const std::string box_title = "Unhandled Error #53";

// The probe on the display that DISPLAY names, its standard error joined to its output. Its
// page file goes with it.
class Probe {
public:
    Probe() : process_(std::make_unique<ChildProcess>(
                  std::vector<std::string>{"sh", "-c", "exec \"$0\" 2>&1", PROBE_PATH})) {}

    ~Probe() {
        const int pid = process_->pid();
        process_.reset(); // ended, so that it writes no more
        std::filesystem::remove(std::filesystem::path(PROBE_PATH).parent_path() /
                                probe_page_file(pid));
    }

    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    ChildProcess& process() const { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
};

unsigned long wait_for_window(const XClient& x, const std::string& title) {
    unsigned long window = 0;
    eventually([&] { return (window = x.find_window(title)) != 0; });
    return window;
}

// Where the probe is when something happens: the probe's key for it, and the line it prints on
// entering it; no key for its idle loop.
struct Moment {
    std::string name;
    std::string key;
    std::string line;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

const Moment idle{"Idle", "", ""};
const Moment key_wait{"AtAKeyWait", "w", "waiting for a key"};
const Moment typed_line{"WhileTypingALine", "l", "typing a line"};
const Moment error_box{"WithTheErrorBoxUp", "e", "error box"};

// One probe on a display of its own, its main window up, for each test.
class WindowEdges : public ::testing::Test {
protected:
    void SetUp() override {
        start_x_server();
        if (!IsSkipped() && !HasFatalFailure()) start_probe();
    }

    void start_x_server() {
        if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "no Xvfb or xdotool";
        server_ = std::make_unique<XServer>();
        ASSERT_FALSE(server_->display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", server_->display.c_str(), 1);
        x_ = std::make_unique<XClient>(server_->display);
        ASSERT_TRUE(x_->connected());
    }

    // The program starts while its window is made, and the window listens to the keys from
    // just before it first draws: a key typed into it while it is still blank is lost.
    void start_probe() {
        probe_ = std::make_unique<Probe>();
        ASSERT_TRUE(probe().wait_for_line("shown text", hang_seconds));
        window_ = wait_for_window(*x_, main_title);
        ASSERT_NE(window_, 0u) << "no window; the probe said " << testing::PrintToString(said());
        ASSERT_TRUE(eventually([&] { return white_at_top_left(*x_, window_); }));
    }

    // A window manager ends with its X server, and takes its session's bus along.
    void TearDown() override {
        probe_.reset();
        x_.reset();
        server_.reset();
        if (window_manager_) window_manager_->wait_for_exit(hang_seconds);
    }

    ChildProcess& probe() const { return probe_->process(); }

    // Brings the probe to the moment; an error box is up once its window is.
    void enter(const Moment& moment) const {
        if (moment.key.empty()) return;
        ASSERT_TRUE(type_into(*x_, window_, {moment.key}));
        ASSERT_TRUE(probe().wait_for_line(moment.line, hang_seconds));
        if (moment.key == error_box.key) {
            ASSERT_NE(wait_for_window(*x_, box_title), 0u) << "no window titled " << box_title;
        }
    }

    // What the probe has printed that the test has not read, ended or not.
    std::vector<std::string> said() const {
        std::vector<std::string> lines;
        while (const auto line = probe().read_line(1)) lines.push_back(*line);
        return lines;
    }

    // What the probe printed that the test has not read, once it has ended.
    std::vector<std::string> rest_of_output() const {
        std::vector<std::string> lines;
        while (const auto line = probe().read_line(hang_seconds)) lines.push_back(*line);
        return lines;
    }

    void expect_ends_with_status(int expected) const {
        const auto status = probe().wait_for_exit(hang_seconds);
        ASSERT_TRUE(status.has_value()) << "the program still runs";
        EXPECT_EQ(*status, expected) << testing::PrintToString(rest_of_output());
    }

    // Its lines about failed X requests, once it has ended.
    std::vector<std::string> failed_requests_told() const {
        std::vector<std::string> told;
        for (const std::string& line : rest_of_output())
            if (line.find("X request") != std::string::npos) told.push_back(line);
        return told;
    }

    std::unique_ptr<XServer> server_;
    std::unique_ptr<XClient> x_;
    std::unique_ptr<ChildProcess> window_manager_;
    std::unique_ptr<Probe> probe_;
    unsigned long window_ = 0;
};

class AtEachMoment : public WindowEdges, public ::testing::WithParamInterface<Moment> {};

const auto each_moment = ::testing::Values(idle, key_wait, typed_line, error_box);

const auto moment_name = [](const auto& info) { return info.param.name; };

// Another client destroys the window outright, as `xdotool windowclose` does, without the close
// request a window manager sends. The program ends as when the window is closed.
using DestroyedMainWindow = AtEachMoment;

// The requests that then fail on it are no fault to tell of.
TEST_P(DestroyedMainWindow, EndsTheRunWithStatus0InSilence) {
    enter(GetParam());
    ASSERT_EQ(run_command({"xdotool", "windowclose", std::to_string(window_)}), 0);
    expect_ends_with_status(0);
    EXPECT_EQ(failed_requests_told(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Each, DestroyedMainWindow, each_moment, moment_name);

// So are those of a draw that was on its way when the window went.
TEST_F(WindowEdges, ADrawOnTheDestroyedMainWindowIsNoFaultToTell) {
    ASSERT_TRUE(type_into(*x_, window_, {"d"}));
    expect_ends_with_status(0);
    EXPECT_EQ(failed_requests_told(), std::vector<std::string>{});
}

// The X server goes away: the run ends with a failure, says why, and leaves nothing waiting.
using LostXServer = AtEachMoment;

TEST_P(LostXServer, EndsTheRunWithStatus1AndOneLine) {
    enter(GetParam());
    x_.reset(); // Xlib would end the test itself on the broken connection
    ASSERT_EQ(kill(server_->process.pid(), SIGTERM), 0);
    expect_ends_with_status(1);
    const std::vector<std::string> lines = rest_of_output();
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("display '" + server_->display + "'"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Each, LostXServer, each_moment, moment_name);

// Keys typed into the main window while an error box is up, as xdotool names them.
struct KeysMeantForNoOne {
    std::string name;
    std::vector<std::string> keys;
};

void PrintTo(const KeysMeantForNoOne& keys, std::ostream* out) {
    *out << keys.name;
}

class ModalErrorBox : public WindowEdges,
                      public ::testing::WithParamInterface<KeysMeantForNoOne> {};

// The box takes the focus back from the main window, so the keys are sent to the main window
// itself, and they come before the box's answer.
TEST_P(ModalErrorBox, TheMainWindowTakesNoKeysWhileTheBoxIsUp) {
    enter(error_box);
    ASSERT_TRUE(send_keys(window_, GetParam().keys));
    ASSERT_TRUE(type_into(*x_, x_->find_window(box_title), {"y"}));
    ASSERT_TRUE(probe().wait_for_line("continued", hang_seconds));
    ASSERT_TRUE(eventually([&] { return x_->find_window(box_title) == 0; }));
    ASSERT_TRUE(type_into(*x_, window_, {"x", "z"}));
    for (const std::string expected : {"key 78", "key 7a"}) {
        const auto line = probe().read_line(hang_seconds);
        ASSERT_TRUE(line.has_value()) << "no " << expected;
        EXPECT_EQ(*line, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, ModalErrorBox,
                         ::testing::Values(KeysMeantForNoOne{"Letters", {"a", "b", "c"}},
                                           KeysMeantForNoOne{"Pause", {"Pause"}}),
                         [](const auto& info) { return info.param.name; });

// The keys that stop the program are no answer to the box, and still stop it.
// Pressed only: the window may be gone before a release could reach it.
TEST_F(WindowEdges, BreakInTheMainWindowEndsTheRunWhileTheBoxIsUp) {
    enter(error_box);
    ASSERT_EQ(run_command({"xdotool", "keydown", "--window", std::to_string(window_), "ctrl+Pause"}),
              0);
    expect_ends_with_status(0);
}

// A request of the program's own that fails is a fault to see, not to end the run for.
TEST_F(WindowEdges, AFailedXRequestIsToldInOneLineAndTheRunGoesOn) {
    ASSERT_TRUE(type_into(*x_, window_, {"b"}));
    ASSERT_TRUE(probe().wait_for_line("key 62", hang_seconds));
    const auto told = probe().read_line(hang_seconds);
    ASSERT_TRUE(told.has_value());
    EXPECT_NE(told->find("X request"), std::string::npos) << *told;
    EXPECT_NE(told->find("BadWindow"), std::string::npos) << *told;
    ASSERT_TRUE(type_into(*x_, window_, {"x"}));
    EXPECT_TRUE(probe().wait_for_line("key 78", hang_seconds));
}

// The box, off the screen inside a window manager's frame not shown yet, cannot take the focus
// when the main window takes it: no fault either.
TEST_F(WindowEdges, ABoxThatCannotTakeTheFocusOffTheScreenIsNoFaultToTell) {
    enter(error_box);
    const unsigned long box = x_->find_window(box_title);
    x_->frame_unshown(box);
    ASSERT_TRUE(x_->focus(window_));
    x_->ask_to_close(box);
    expect_ends_with_status(0);
    EXPECT_EQ(failed_requests_told(), std::vector<std::string>{});
}

// What the box tells a window manager, so that it makes the box a dialog of the main window,
// modal and above it, of its own fixed size.
struct BoxHint {
    std::string name;
    std::function<bool(const XClient&, unsigned long box, unsigned long main_window)> holds;
};

void PrintTo(const BoxHint& hint, std::ostream* out) {
    *out << hint.name;
}

bool has_atom(const XClient& x, unsigned long window, const std::string& property,
              const std::string& atom) {
    const std::vector<std::string> names = x.atom_names(window, property);
    return std::find(names.begin(), names.end(), atom) != names.end();
}

class BoxHints : public WindowEdges, public ::testing::WithParamInterface<BoxHint> {};

TEST_P(BoxHints, TellAWindowManagerWhatTheBoxIs) {
    enter(error_box);
    const unsigned long box = x_->find_window(box_title);
    EXPECT_TRUE(GetParam().holds(*x_, box, window_));
}

INSTANTIATE_TEST_SUITE_P(
    Each, BoxHints,
    ::testing::Values(
        BoxHint{"TransientForTheMainWindow",
                [](const XClient& x, unsigned long box, unsigned long main_window) {
                    return x.transient_for(box) == main_window;
                }},
        BoxHint{"ADialog",
                [](const XClient& x, unsigned long box, unsigned long) {
                    return has_atom(x, box, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
                }},
        BoxHint{"Modal",
                [](const XClient& x, unsigned long box, unsigned long) {
                    return has_atom(x, box, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
                }},
        BoxHint{"Above",
                [](const XClient& x, unsigned long box, unsigned long) {
                    return has_atom(x, box, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
                }},
        BoxHint{"OfItsOwnFixedSize",
                [](const XClient& x, unsigned long box, unsigned long) {
                    const XClient::Area area = x.area_of(box);
                    const XClient::Size size{area.width, area.height};
                    const auto [smallest, largest] = x.size_limits(box);
                    return smallest == size && largest == size;
                }}),
    [](const auto& info) { return info.param.name; });

// A window manager, started as a desktop starts it; none: a bare X server.
struct WindowManager {
    std::string name;
    std::string program;
    std::vector<std::string> command;
};

void PrintTo(const WindowManager& manager, std::ostream* out) {
    *out << manager.name;
}

const auto each_window_manager = ::testing::Values(
    WindowManager{"None", "", {}}, WindowManager{"Openbox", "openbox", {"openbox"}},
    // Its settings come over a session bus of its own.
    WindowManager{"Xfwm4", "xfwm4",
                  {"dbus-run-session", "xfwm4", "--compositor=off", "--sm-client-disable"}});

bool window_manager_runs() {
    ChildProcess asked({"wmctrl", "-m"}, true); // it complains while there is none
    return asked.wait_for_exit(hang_seconds) == 0;
}

const WindowManager& manager_in(const WindowManager& manager) {
    return manager;
}

template <class Other>
const WindowManager& manager_in(const std::tuple<WindowManager, Other>& param) {
    return std::get<0>(param);
}

// The probe under the window manager of the parameter, which must run: the suite installs
// every one it names (scripts/install-deps.sh).
template <class Param>
class UnderAManager : public WindowEdges, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        const WindowManager& manager = manager_in(this->GetParam());
        start_x_server();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        if (!manager.command.empty()) {
            ASSERT_TRUE(on_path(manager.program) && on_path("wmctrl"))
                << manager.program << " or wmctrl is not installed";
            x_->focus_root(); // xfwm4 fails on the focus that a bare server starts with
            window_manager_ = std::make_unique<ChildProcess>(manager.command, true);
            ASSERT_TRUE(eventually(window_manager_runs)) << manager.name << " did not start";
        }
        start_probe();
    }

    // The box, once it is up and has the focus, as it takes it over the focused main window.
    unsigned long box_with_the_focus() const {
        const unsigned long box = wait_for_window(*x_, box_title);
        EXPECT_TRUE(eventually([&] { return x_->focused() == box; }))
            << "focus on " << x_->focused() << ", box " << box;
        return box;
    }
};

// What takes the focus away from the box: a click on the main window, after it was raised over
// the box and the focus was left to the pointer, as a window manager that knows no modal boxes
// leaves them; or the focus given to the main window, as a window manager or another client
// may give it.
enum class FocusThief { click, focus };

class UnderAWindowManager : public UnderAManager<std::tuple<WindowManager, FocusThief>> {
protected:
    void take_the_focus_away() const {
        switch (std::get<1>(GetParam())) {
        case FocusThief::click:
            x_->raise(window_);
            x_->focus_follows_pointer();
            // The top left corner, away from the box in the middle.
            ASSERT_EQ(run_command({"xdotool", "mousemove", "--window", std::to_string(window_),
                                   "10", "10", "click", "1"}),
                      0);
            break;
        case FocusThief::focus: x_->focus(window_); break;
        }
    }
};

TEST_P(UnderAWindowManager, TheBoxStaysOnTopAndTheNextKeyAnswersIt) {
    enter(error_box);
    const unsigned long box = box_with_the_focus();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(take_the_focus_away());
    ASSERT_TRUE(eventually([&] { return x_->focused() == box && x_->stacked_above(box, window_); }))
        << "focus on " << x_->focused() << ", box " << box;
    ASSERT_TRUE(press_keys({}, {"y"})); // to whatever has the focus
    EXPECT_TRUE(probe().wait_for_line("continued", hang_seconds));
}

INSTANTIATE_TEST_SUITE_P(
    Each, UnderAWindowManager,
    ::testing::Combine(each_window_manager,
                       ::testing::Values(FocusThief::click, FocusThief::focus)),
    [](const auto& info) {
        return std::get<0>(info.param).name +
               (std::get<1>(info.param) == FocusThief::click ? "AfterAClick" : "AfterAFocus");
    });

// A key that ends the program, as xdotool names it.
struct StopKey {
    std::string name;
    std::string key;
};

void PrintTo(const StopKey& key, std::ostream* out) {
    *out << key.name;
}

// The box has the focus, so the player's keys go to it, and those that end the program must
// end it there too. Under a window manager Alt+F4 is the manager's: it closes the box, which
// counts as No.
using StopKeyUnderAWindowManager = UnderAManager<std::tuple<WindowManager, StopKey>>;

TEST_P(StopKeyUnderAWindowManager, TypedIntoTheBoxEndsTheRunWithStatus0) {
    enter(error_box);
    box_with_the_focus();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press_keys({}, {std::get<1>(GetParam()).key})); // to whatever has the focus
    expect_ends_with_status(0);
}

INSTANTIATE_TEST_SUITE_P(
    Each, StopKeyUnderAWindowManager,
    ::testing::Combine(each_window_manager,
                       ::testing::Values(StopKey{"Break", "ctrl+Pause"},
                                         StopKey{"CtrlScrollLock", "ctrl+Scroll_Lock"},
                                         StopKey{"AltF4", "alt+F4"})),
    [](const auto& info) { return std::get<0>(info.param).name + std::get<1>(info.param).name; });

// The viewer shows eight boxes one after the other, each answered by a key: the focus goes
// back to the main window after each answer, and the next box takes it from there.
using NextBoxUnderAWindowManager = UnderAManager<WindowManager>;

TEST_P(NextBoxUnderAWindowManager, TakesTheFocusAfterAnAnswer) {
    enter(error_box);
    box_with_the_focus();
    ASSERT_FALSE(HasFailure());
    // The keys go to whatever has the focus.
    ASSERT_TRUE(press_keys({}, {"y"}));
    ASSERT_TRUE(probe().wait_for_line("continued", hang_seconds));
    ASSERT_TRUE(eventually([&] { return x_->focused() == window_; }))
        << "focus on " << x_->focused() << ", main window " << window_;
    ASSERT_TRUE(press_keys({}, {"e"}));
    ASSERT_TRUE(probe().wait_for_line("error box", hang_seconds));
    box_with_the_focus();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(press_keys({}, {"y"}));
    EXPECT_TRUE(probe().wait_for_line("continued", hang_seconds));
}

INSTANTIATE_TEST_SUITE_P(Each, NextBoxUnderAWindowManager, each_window_manager,
                         [](const auto& info) { return info.param.name; });

} // namespace
