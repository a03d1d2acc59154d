// The real host's costs: a key poll against the bare yield it makes, handing over a frame
// against copying it, the time from present_frame to the picture on the screen, and what the
// window thread spends while nothing changes.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "core/core.h"
#include "runtime.h"
#include "x_client.h"

namespace {

// Static initialisation runs on the first thread, which the host makes its window thread.
const pthread_t window_thread = pthread_self();

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void bare_yield(benchmark::State& state) {
    for (auto _ : state) sched_yield();
}
BENCHMARK(bare_yield);

void poll_key(benchmark::State& state) {
    present_frame(); // the poll loop of the game runs with automatic presentation off
    for (auto _ : state) benchmark::DoNotOptimize(read_key_nowait());
}
BENCHMARK(poll_key);

void copy_64000_bytes(benchmark::State& state) {
    std::vector<uint8_t> from(64000, 7);
    std::vector<uint8_t> to(64000);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copy_64000_bytes);

void present_320_by_200(benchmark::State& state) {
    set_screen_mode();
    for (auto _ : state) present_frame();
}
BENCHMARK(present_320_by_200);

// Polls the middle of the window from a connection of our own until the page's colour is there.
class ScreenWatch {
public:
    ScreenWatch() : x_(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") {
        XClient::Area window;
        for (int tries = 0; x_.connected() && tries < 500 && window.width == 0; ++tries) {
            if (const unsigned long id = x_.find_window("Untitled")) window = x_.area_of(id);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ready_ = window.width > 0;
        middle_ = {window.x + window.width / 2, window.y + window.height / 2, 1, 1};
    }

    bool ready() const { return ready_; }

    bool wait_for(uint32_t colour, double seconds) const {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < deadline) {
            const std::vector<uint32_t> pixel = x_.grab(middle_);
            if (!pixel.empty() && pixel[0] == colour) return true;
        }
        return false;
    }

private:
    XClient x_;
    bool ready_ = false;
    XClient::Area middle_;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void present_to_screen(benchmark::State& state) {
    const ScreenWatch screen;
    if (!screen.ready()) {
        state.SkipWithError("no window to watch (is DISPLAY set?)");
        return;
    }
    set_screen_mode();
    std::vector<double> samples;
    int colour = 1;
    for (auto _ : state) {
        colour = colour == 1 ? 4 : 1;
        set_colours(15, static_cast<float>(colour));
        clear_screen();
        const auto presented = Clock::now();
        present_frame();
        if (!screen.wait_for(vga_palette()[colour], 1)) {
            state.SkipWithError("the page never reached the screen");
            return;
        }
        samples.push_back(seconds_between(presented, Clock::now()));
        state.SetIterationTime(samples.back());
    }
    state.counters["median_ms"] = median(samples) * 1e3;
    state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end()) * 1e3;
}
BENCHMARK(present_to_screen)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

double window_thread_cpu_seconds() {
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(window_thread, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return 0;
    return used.tv_sec + used.tv_nsec * 1e-9;
}

void window_thread_idle(benchmark::State& state) {
    present_frame(); // the last page goes up, then nothing changes
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (auto _ : state) {
        const double cpu_before = window_thread_cpu_seconds();
        const auto before = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double wall = seconds_between(before, Clock::now());
        state.counters["core_percent"] = (window_thread_cpu_seconds() - cpu_before) / wall * 100;
        state.SetIterationTime(wall);
    }
}
BENCHMARK(window_thread_idle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
