// What the headless host shows: frames to the test's watchers, error boxes answered from the
// script, the full-screen request as a flag.
#include "host.h"
#include "session.h"

using namespace headless;

namespace {

void presented(Session& run)
{
    const int frame = ++run.outcome.frames;
    run.polls_in_frame = 0;
    for (const auto& watch : run.script.frame_watchers) watch(frame, current_page());
    if (frame == run.script.stop_frame) request_stop(Reason::stopped);
    if (frame >= run.script.frame_limit) request_stop(Reason::frame_limit);
}

} // namespace

// The core shows its own page, so the watchers get it with its cell layout.
void host_show_page(const uint8_t*, int, int, bool manual)
{
    Session& run = session();
    if (manual)
        presented(run);
    else
        ++run.outcome.auto_presentations;
}

void host_request_fullscreen() { session().outcome.fullscreen = true; }

bool host_error_box(const std::string& title, const std::string& text)
{
    Session& run = session();
    run.outcome.boxes.push_back({title, text, run.outcome.frames});
    auto& answers = run.script.box_answers;
    if (answers.empty()) return true;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}
