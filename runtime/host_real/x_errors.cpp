#include "x_errors.h"

#include <errno.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "own_connection.h"
#include "program_thread.h"

namespace {

// The main window and every box the run has shown: one more for each error the program met.
// Errors reach the handler on whichever thread made the request.
std::vector<unsigned long> our_windows;
std::mutex our_windows_mutex;

bool is_ours(unsigned long window) {
    std::lock_guard lock(our_windows_mutex);
    return std::find(our_windows.begin(), our_windows.end(), window) != our_windows.end();
}

// A window of ours that another client destroyed: requests on it fail with BadWindow, and
// Mesa's drawing into it with BadDrawable. Mesa renders directly and draws with core and
// shared-memory requests, so GLX's own error codes never come of it.
bool explained_by_destruction(const XErrorEvent& error) {
    return (error.error_code == BadWindow || error.error_code == BadDrawable) &&
           is_ours(error.resourceid);
}

// Our own connection asks for the focus only for windows of ours, and a window that is not on
// the screen cannot take it: a window manager has not put up its frame yet, or has hidden it.
// The manager gives the focus on its own when it shows the window.
bool explained_by_hiding(Display* display, const XErrorEvent& error) {
    return display == own_connection() && error.error_code == BadMatch &&
           error.request_code == X_SetInputFocus;
}

int on_request_failed(Display* display, XErrorEvent* error) {
    if (explained_by_destruction(*error) || explained_by_hiding(display, *error)) return 0;
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "%s: X request %d.%d on 0x%lx failed: %s\n",
                 program_invocation_short_name, error->request_code, error->minor_code,
                 error->resourceid, text);
    return 0;
}

// Xlib's own answer to a lost connection would end the process with exit().
int on_connection_lost(Display* lost) {
    end_run_without_window("lost the connection to display '" +
                           std::string(DisplayString(lost)) + "'");
}

} // namespace

void install_x_error_handlers() {
    XSetIOErrorHandler(on_connection_lost);
    XSetErrorHandler(on_request_failed);
}

void count_as_ours(unsigned long window) {
    std::lock_guard lock(our_windows_mutex);
    our_windows.push_back(window);
}
