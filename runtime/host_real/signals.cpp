#include "signals.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "../core/keys.h"
#include "../host.h"

Signals::Signals() : window_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

Signals::~Signals() {
    close(window_wake);
}

Signals& signals() {
    static Signals instance;
    return instance;
}

namespace {

// Longer waits are as good as endless, and keep the deadline arithmetic far from overflow.
constexpr double longest_wait_seconds = 1e9;

} // namespace

void wake_window_thread() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(signals().window_wake, &one, sizeof one);
}

int window_wake_fd() {
    return signals().window_wake;
}

void clear_window_wake() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = read(signals().window_wake, &count, sizeof count);
}

void request_stop() {
    change_and_wake([](Signals& s) { s.stop = true; });
}

void pause_program() {
    signals().paused = true;
}

void deliver_key(const std::string& key) {
    change_and_wake([&key](Signals& s) {
        // As on a PC, the key that ends a pause is not typed.
        if (s.paused)
            s.paused = false;
        else
            key_queue_push(key);
    });
}

bool host_stop_requested() {
    return signals().stop;
}

void host_hold_while_paused() {
    Signals& s = signals();
    if (!s.paused) return; // every step passes here: no lock unless paused
    std::unique_lock lock(s.mutex);
    s.wake.wait(lock, [&s] { return !s.paused || s.stop; });
}

void host_wait_for_press(uint64_t presses_before, double seconds, WaitKind) {
    Signals& s = signals();
    const auto done = [&s, presses_before] { return key_presses() > presses_before || s.stop; };
    std::unique_lock lock(s.mutex);
    if (seconds >= 0)
        s.wake.wait_for(lock, std::chrono::duration<double>(std::min(seconds, longest_wait_seconds)),
                        done);
    else
        s.wake.wait(lock, done);
}
