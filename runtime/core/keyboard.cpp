// Taking keys without waiting, and the waits for a key press.
#include <algorithm>

#include "internal.h"
#include "keys.h"

namespace {

// The press count is read before the page goes out, so a key pressed meanwhile ends the wait.
void wait_for_press(double seconds)
{
    const uint64_t presses_before = key_presses();
    hand_over_page();
    host_wait_for_press(presses_before, seconds, WaitKind::key);
}

} // namespace

std::string read_key_nowait(SourceLine at)
{
    return run_step(at, [] {
        host_yield();
        return key_queue_take();
    });
}

void wait_for_key(SourceLine at)
{
    run_step(at, [] { wait_for_press(-1); });
}

void sleep_seconds_or_key(float seconds, SourceLine at)
{
    // No wait at all for a negative or NaN time: the host reads a negative one as no limit.
    run_step(at, [&] { wait_for_press(std::max(0.0, static_cast<double>(seconds))); });
}
