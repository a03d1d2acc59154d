// Waiting in the tests that run real threads: for what the test needs to see, never for a fixed
// time, with a limit that only a hang reaches. A busy machine (an X server, software rendering
// and sanitized programs on every core) slows every step, so the limit is far beyond any of
// them; it costs nothing when the awaited thing happens.
#pragma once

#include <chrono>
#include <thread>

constexpr double hang_seconds = 60;

// Asks again every 10 ms until the condition holds or the time is up; whether it held.
template <class Condition>
bool eventually(Condition condition, double seconds = hang_seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
