/*
 * Finds, reads and acts on an X server's windows through one Xlib connection, which the
 * constructor opens and the destructor closes. connected() has to be true before any other method
 * is called, since they use the connection untested. Requests that name a window run under a guard
 * that swallows X errors, so a window that has vanished gives a plain result such as 0 or false.
 */
#include "x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Windows may vanish between two requests: errors about them are no reason to stop the test.
class ErrorsIgnored {
public:
    // Xlib has one error handler for the whole process, and its default one ends the process; the
    // handler found here is put back when the guard goes.
    ErrorsIgnored() : previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~ErrorsIgnored() { XSetErrorHandler(previous_); }
    ErrorsIgnored(const ErrorsIgnored&) = delete;
    ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

private:
    XErrorHandler previous_;
};

bool read_attributes(Display* display, Window window, XWindowAttributes& attributes) {
    const ErrorsIgnored guard;
    return XGetWindowAttributes(display, window, &attributes) != 0;
}

bool has_title(Display* display, Window window, const std::string& title) {
    const ErrorsIgnored guard;
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

} // namespace

XClient::XClient(const std::string& display_name) : display_(XOpenDisplay(display_name.c_str())) {}

XClient::~XClient() {
    if (display_) XCloseDisplay(display_);
}

unsigned long XClient::find_window(const std::string& title) const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        // A window with the right title that is not viewable is passed over, and the search goes
        // on to the next child.
        if (has_title(display_, children[i], title) &&
            read_attributes(display_, children[i], attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

XClient::Area XClient::area_of(unsigned long window) const {
    XWindowAttributes attributes{};
    if (!read_attributes(display_, window, attributes)) return {};
    // The position is relative to the parent, which is the screen for the children of the root
    // that find_window returns.
    return {attributes.x, attributes.y, attributes.width, attributes.height};
}

std::vector<uint32_t> XClient::grab(const Area& area) const {
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(static_cast<size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

bool XClient::focus(unsigned long window) const {
    const ErrorsIgnored guard; // a window not (or no longer) on the screen cannot take it
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    Window focused = 0;
    int revert_to = 0;
    // Setting the focus brings no reply, but this query does, so an error from the request above
    // arrives while the guard still stands.
    XGetInputFocus(display_, &focused, &revert_to);
    return focused == window;
}

void XClient::ask_to_close(unsigned long window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const ErrorsIgnored guard;
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Sends the buffered event and waits for the server, so that an error about the window arrives
    // before the guard goes.
    XSync(display_, False);
}
