// The time from starting the game to its title on the screen, for the start-up order as built
// and for the orders it had before, in interleaved runs under an X server of its own. Each run
// starts in a folder of its own copy of the program and the sounds, with OpenAL Soft's null
// output, so that the long sounds are loaded as on a machine with a sound device.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "screen_checks.h"
#include "waits.h"
#include "x_client.h"
#include "x_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int runs = 20;

struct Order {
    const char* name;
    fs::path program;
    fs::path folder;
    std::vector<double> seconds;
};

fs::path copy_with_the_sounds(const fs::path& program, const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(program, folder / "brindlemoor", fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(GAME_FOLDER))
        if (entry.path().extension() == ".ogg")
            fs::copy_file(entry.path(), folder / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
    return folder / "brindlemoor";
}

// One run: seconds from the start to the title, or a negative number when it never came. The
// screen is looked at every millisecond: a finer wait would compete with the game for the cores.
double time_to_title(const XClient& x, const fs::path& program) {
    const auto started = Clock::now();
    const ChildProcess game({program.string()}, true);
    unsigned long window = 0;
    while (Clock::now() - started < std::chrono::duration<double>(hang_seconds)) {
        if (window == 0) window = x.find_window("Untitled");
        // The title's first letter: the first white the game ever shows at the top left,
        // whether the window is full screen yet or not.
        if (window != 0 && white_at_top_left(x, window))
            return std::chrono::duration<double>(Clock::now() - started).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    XServer server;
    if (server.display.empty()) {
        std::fprintf(stderr, "start_up_bench: Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", server.display.c_str(), 1);
    const XClient x(server.display);
    const fs::path scratch = fs::temp_directory_path() / ("start-up-bench-" + server.display.substr(1));
    fs::create_directories(scratch);
    std::ofstream(scratch / "alsoft.ini") << "[general]\ndrivers=null\n";
    setenv("ALSOFT_CONF", (scratch / "alsoft.ini").c_str(), 1);
    std::vector<Order> orders = {
        {"as built: display checked, then the program beside the window", GAME_PATH, {}, {}},
        {"program first, the display looked at later", PROGRAM_FIRST_PATH, {}, {}},
        {"window and OpenGL first, then the program", WINDOW_FIRST_PATH, {}, {}},
    };
    for (size_t i = 0; i < orders.size(); ++i)
        orders[i].program = copy_with_the_sounds(orders[i].program, scratch / std::to_string(i));
    for (int run = 0; run < runs; ++run)
        for (Order& order : orders) {
            const double seconds = time_to_title(x, order.program);
            if (seconds < 0) {
                std::fprintf(stderr, "start_up_bench: no title from %s\n", order.program.c_str());
                return 1;
            }
            order.seconds.push_back(seconds);
            // The last run's window must be gone before the next run looks for its own.
            eventually([&] { return x.find_window("Untitled") == 0; });
        }
    std::printf("time from the start to the title, median of %d interleaved runs (min to max)\n",
                runs);
    for (const Order& order : orders)
        std::printf("  %-64s %.3f s (%.3f to %.3f)\n", order.name, median(order.seconds),
                    *std::min_element(order.seconds.begin(), order.seconds.end()),
                    *std::max_element(order.seconds.begin(), order.seconds.end()));
    fs::remove_all(scratch);
    return 0;
}
