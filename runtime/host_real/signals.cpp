#include "signals.h"

#include <algorithm>
#include <chrono>

#include "../core/keys.h"
#include "../host.h"

Signals& signals() {
    static Signals instance;
    return instance;
}

namespace {

// Longer waits are as good as endless, and keep the deadline arithmetic far from overflow.
constexpr double longest_wait_seconds = 1e9;

} // namespace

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
