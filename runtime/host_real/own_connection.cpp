/*
 * Keeps the display pointer that the window thread's event code shares; it is null before opening
 * and again after closing, so a second close does nothing.
 */
#include "own_connection.h"

#include <X11/Xlib.h>

#include <string>

#include "program_thread.h"
#include "x_errors.h"

namespace {

Display* display = nullptr;

} // namespace

void open_own_connection() {
    install_x_error_handlers();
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
