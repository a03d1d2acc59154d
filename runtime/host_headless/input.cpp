// Keys and time on the headless host: scripted keys, a virtual clock, waits that never block.
#include <cmath>

#include "host.h"
#include "keys.h"
#include "session.h"

using namespace headless;

namespace {

constexpr int usable_queue_slots = 15;
constexpr double seconds_per_day = 86400.0;

void push_keys(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys) key_queue_push(key);
}

bool is_due(const TimedKeys& keys, const Session& run)
{
    return keys.frame < run.outcome.frames ||
           (keys.frame == run.outcome.frames && keys.poll <= run.polls_in_frame);
}

void push_due_keys(Session& run)
{
    const std::vector<TimedKeys>& timed = run.script.at_polls;
    while (run.next_timed_keys < timed.size() && is_due(timed[run.next_timed_keys], run))
        push_keys(timed[run.next_timed_keys++].keys);
}

// The whole entry at once, as a player pressing keys while the program waits for one.
void press_for_key_wait(Session& run)
{
    auto& waits = run.script.at_key_waits;
    if (waits.empty()) return;
    push_keys(waits.front());
    waits.pop_front();
}

// A typist keeps up with the line editor, so nothing is dropped: as many keys as the queue
// holds now, the rest at the editor's next wait.
void type_for_line_wait(Session& run)
{
    auto& waits = run.script.at_line_waits;
    if (waits.empty()) return;
    std::vector<std::string>& keys = waits.front();
    const auto room = static_cast<size_t>(std::max(usable_queue_slots - key_queue_size(), 0));
    const auto typed = keys.begin() + static_cast<std::ptrdiff_t>(std::min(room, keys.size()));
    push_keys({keys.begin(), typed});
    keys.erase(keys.begin(), typed);
    if (keys.empty()) waits.pop_front();
}

double elapsed_seconds()
{
    const Session& run = session();
    return static_cast<double>(run.polls) * run.script.seconds_per_poll + run.waited_seconds;
}

} // namespace

void host_yield()
{
    Session& run = session();
    ++run.polls;
    ++run.polls_in_frame;
    push_due_keys(run);
    if (run.polls_in_frame > stall_polls) request_stop(Reason::stalled);
}

void host_wait_for_press(uint64_t presses_before, double seconds, WaitKind kind)
{
    Session& run = session();
    if (kind == WaitKind::key)
        press_for_key_wait(run);
    else
        type_for_line_wait(run);
    if (key_presses() > presses_before || run.stop) return;
    if (seconds >= 0.0)
        run.waited_seconds += seconds;
    else
        request_stop(Reason::stalled);
}

double host_seconds_since_midnight()
{
    return std::fmod(session().script.start_seconds + elapsed_seconds(), seconds_per_day);
}

double host_steady_seconds() { return elapsed_seconds(); }

bool host_stop_requested() { return session().stop.has_value(); }

void host_hold_while_paused() {}
