#include "own_connection.h"

#include <X11/Xlib.h>

#include <string>

#include "program_thread.h"

namespace {

Display* display = nullptr;

// Xlib's answer to a lost connection, on any of the run's connections, would end the process
// with exit().
int on_connection_lost(Display* lost) {
    end_run_without_window("lost the connection to display '" +
                           std::string(DisplayString(lost)) + "'");
}

// And Xlib's answer to a failed request. Ours fail only on windows that another client has
// destroyed; the loss itself is heard of through this connection.
int on_request_failed(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

void open_own_connection() {
    XSetIOErrorHandler(on_connection_lost);
    XSetErrorHandler(on_request_failed);
    display = XOpenDisplay(nullptr);
    if (!display)
        end_run_without_window("failed to open display '" + std::string(XDisplayName(nullptr)) +
                               "'");
}

Display* own_connection() {
    return display;
}

void close_own_connection() {
    if (display) XCloseDisplay(display);
    display = nullptr;
}
