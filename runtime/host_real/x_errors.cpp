#include "x_errors.h"

#include <errno.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "program_thread.h"

namespace {

// The main window and a box each: a handful. Errors reach the handler on whichever thread
// made the request.
std::vector<unsigned long> our_windows;
std::mutex our_windows_mutex;

// GLX's own codes for a drawable that is not there (its BadDrawable, BadCurrentDrawable and
// BadWindow), from the server's first GLX error code; none without GLX.
constexpr int glx_missing_drawable_codes[] = {2, 11, 12};
int glx_first_error = -1;

bool names_a_missing_window(int code) {
    if (code == BadWindow || code == BadDrawable) return true;
    return glx_first_error >= 0 &&
           std::any_of(std::begin(glx_missing_drawable_codes), std::end(glx_missing_drawable_codes),
                       [code](int glx_code) { return code == glx_first_error + glx_code; });
}

bool explained_by_destruction(const XErrorEvent& error) {
    if (!names_a_missing_window(error.error_code)) return false;
    std::lock_guard lock(our_windows_mutex);
    return std::find(our_windows.begin(), our_windows.end(), error.resourceid) !=
           our_windows.end();
}

int on_request_failed(Display* display, XErrorEvent* error) {
    if (explained_by_destruction(*error)) return 0;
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

void learn_glx_errors(Display* display) {
    int opcode = 0;
    int first_event = 0;
    if (!XQueryExtension(display, "GLX", &opcode, &first_event, &glx_first_error))
        glx_first_error = -1;
}

void count_as_ours(unsigned long window) {
    std::lock_guard lock(our_windows_mutex);
    our_windows.push_back(window);
}
