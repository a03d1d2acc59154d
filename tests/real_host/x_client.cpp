/*
 * Looks at and steers other programs' windows over one Xlib connection, which the object opens,
 * owns and closes. Searches walk the window tree down from the root, while stacking questions walk
 * up from a window to the root's child that holds it, so frames in between do not matter. Queries
 * on windows that may vanish run under a guard that swaps the process-wide Xlib error handler, and
 * a failure then shows as 0 or an empty result. Requests that get no reply are followed by a round
 * trip, so the server has handled them on return.
 */
#include "x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {

// Windows may vanish between two requests: errors about them are no reason to stop the test.
class ErrorsIgnored {
public:
    // With Xlib's default handler, a protocol error ends the process. With this one, the failed
    // call just returns its failure value.
    ErrorsIgnored() : previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~ErrorsIgnored() { XSetErrorHandler(previous_); }
    // A copy would put the previous handler back a second time, possibly while another guard is
    // still in force.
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
    // Compared before the free, as the string belongs to Xlib's allocation.
    const bool same = title == name;
    XFree(name);
    return same;
}

std::vector<Window> children_of(Display* display, Window window) {
    const ErrorsIgnored guard;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return {};
    std::vector<Window> list(children, children + count); // bottom to top
    if (children) XFree(children);
    return list;
}

// Below a top-level window (a window manager's frame, say), the one with the title.
Window titled_within(Display* display, Window window, const std::string& title) {
    XWindowAttributes attributes{};
    // A window that is not viewable has no viewable descendants, so the whole branch can be
    // skipped.
    if (!read_attributes(display, window, attributes) || attributes.map_state != IsViewable)
        return 0;
    if (has_title(display, window, title)) return window;
    // Depth first: a window is tested before its children, and the first match ends the search.
    for (const Window child : children_of(display, window))
        if (const Window found = titled_within(display, child, title)) return found;
    return 0;
}

// The child of the root that holds the window.
Window top_level_of(Display* display, Window window) {
    const ErrorsIgnored guard;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    while (XQueryTree(display, window, &root, &parent, &children, &count)) {
        if (children) XFree(children);
        // For a client window inside a frame, the first pass finds the frame as parent and climbs;
        // the second finds the root and returns the frame.
        if (parent == root) return window;
        window = parent;
    }
    return 0;
}

} // namespace

// A failed open leaves a null display, so connected() has to be checked before any other call.
XClient::XClient(const std::string& display_name) : display_(XOpenDisplay(display_name.c_str())) {}

XClient::~XClient() {
    if (display_) XCloseDisplay(display_);
}

unsigned long XClient::find_window(const std::string& title) const {
    // Goes from the bottom of the stack up, so of two windows with the same title the lower one is
    // found.
    for (const Window child : children_of(display_, DefaultRootWindow(display_)))
        if (const Window found = titled_within(display_, child, title)) return found;
    return 0;
}

XClient::Area XClient::area_of(unsigned long window) const {
    XWindowAttributes attributes{};
    if (!read_attributes(display_, window, attributes)) return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    const ErrorsIgnored guard;
    // Translates the window's own origin to root coordinates; its attributes give a position
    // relative to the parent, which may be a frame.
    if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
        return {};
    return {x, y, attributes.width, attributes.height};
}

std::vector<uint32_t> XClient::grab(const Area& area) const {
    std::vector<uint32_t> pixels;
    // The area must lie within the screen, or the server answers with an error, and no guard is in
    // force here.
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(static_cast<size_t>(area.width) * area.height);
    // Pixel (x, y) lands at y * width + x: in an area 640 wide, (5, 2) is element 1285.
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

bool XClient::focus(unsigned long window) const {
    const ErrorsIgnored guard; // a window not (or no longer) on the screen cannot take it
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    // The query waits for a reply, so an error from the focus request arrives while the guard
    // still holds.
    return focused() == window;
}

unsigned long XClient::focused() const {
    Window focused = 0;
    int revert_to = 0;
    XGetInputFocus(display_, &focused, &revert_to);
    return focused == PointerRoot ? 0 : focused;
}

void XClient::focus_root() const {
    XSetInputFocus(display_, DefaultRootWindow(display_), RevertToNone, CurrentTime);
    XSync(display_, False);
}

void XClient::focus_follows_pointer() const {
    XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

void XClient::raise(unsigned long window) const {
    XRaiseWindow(display_, top_level_of(display_, window));
    XSync(display_, False);
}

bool XClient::stacked_above(unsigned long upper, unsigned long lower) const {
    const std::vector<Window> stack = children_of(display_, DefaultRootWindow(display_));
    const auto upper_at = std::find(stack.begin(), stack.end(), top_level_of(display_, upper));
    const auto lower_at = std::find(stack.begin(), stack.end(), top_level_of(display_, lower));
    // The list runs bottom to top, so a later position is higher. Two windows in one frame compare
    // equal and give false, as does a window that is gone.
    return upper_at != stack.end() && lower_at != stack.end() && upper_at > lower_at;
}

unsigned long XClient::transient_for(unsigned long window) const {
    Window owner = 0;
    return XGetTransientForHint(display_, window, &owner) ? owner : 0;
}

std::vector<std::string> XClient::atom_names(unsigned long window,
                                             const std::string& property) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    // Reads at most 64 atoms; a missing property or one of another type gives a count of 0.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, property.c_str(), False), 0,
                           64, False, XA_ATOM, &type, &format, &count, &left, &data) != Success)
        return names;
    for (unsigned long i = 0; i < count; ++i) {
        // Xlib hands out 32-bit format items as longs, which is the size of an Atom, so the cast
        // steps correctly.
        char* name = XGetAtomName(display_, reinterpret_cast<Atom*>(data)[i]);
        names.emplace_back(name);
        XFree(name);
    }
    XFree(data);
    return names;
}

std::pair<XClient::Size, XClient::Size> XClient::size_limits(unsigned long window) const {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display_, window, &hints, &supplied)) return {};
    std::pair<Size, Size> limits;
    // Only the flagged fields are meaningful; with just PMinSize set, the second size stays 0 by
    // 0.
    if (hints.flags & PMinSize) limits.first = {hints.min_width, hints.min_height};
    if (hints.flags & PMaxSize) limits.second = {hints.max_width, hints.max_height};
    return limits;
}

void XClient::frame_unshown(unsigned long window) const {
    const Window frame =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    // The frame is never mapped, so the window inside is not viewable and find_window passes it
    // by. The frame lasts until the connection closes.
    XReparentWindow(display_, window, frame, 0, 0);
    XSync(display_, False);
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
    // With no event mask, the event goes to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Keeps the guard in force until any error from the send has come in.
    XSync(display_, False);
}
