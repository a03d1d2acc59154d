// Handing the page to the host: on request (present_frame) or, while automatic presentation
// is on, at most every 32 ms from the checks between steps and before every blocking wait.
// Only the program thread ever reads the page.
#include <limits>

#include "internal.h"

namespace {

constexpr double automatic_interval = 0.032;

bool automatic = true;
double last_hand_over = -std::numeric_limits<double>::infinity();

void show_page(bool manual)
{
    const Page& page = current_page();
    host_show_page(page.pixels.data(), page.width, page.height, manual);
}

} // namespace

bool auto_presentation() { return automatic; }

void set_auto_presentation(bool on) { automatic = on; }

void reset_presentation()
{
    automatic = true;
    last_hand_over = -std::numeric_limits<double>::infinity();
}

void hand_over_page()
{
    if (!automatic) return;
    show_page(false);
    last_hand_over = host_steady_seconds();
}

void hand_over_page_if_due()
{
    if (automatic && host_steady_seconds() - last_hand_over >= automatic_interval) hand_over_page();
}

void present_page()
{
    show_page(true);
    automatic = false;
}

void present_frame(SourceLine at) { run_step(at, present_page); }

void auto_present_on(SourceLine at)
{
    run_step(at, [] {
        automatic = true;
        hand_over_page();
    });
}

void request_fullscreen(SourceLine at) { run_step(at, host_request_fullscreen); }
