#include "box_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "../core/core.h"
#include "own_connection.h"
#include "x_errors.h"

namespace {

Atom atom(const char* name) {
    return XInternAtom(own_connection(), name, False);
}

void set_atoms(Window window, const char* property, std::vector<Atom> values) {
    XChangeProperty(own_connection(), window, atom(property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

// Where the main window lies on the screen; the whole screen once the window is gone.
Rect area_of(Window window) {
    Display* display = own_connection();
    const Window root = DefaultRootWindow(display);
    Rect area{0, 0, DisplayWidth(display, DefaultScreen(display)),
              DisplayHeight(display, DefaultScreen(display))};
    XWindowAttributes attributes{};
    Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, root, 0, 0, &area.x, &area.y, &child)) {
        area.width = attributes.width;
        area.height = attributes.height;
    }
    return area;
}

// The box's size centred over the area, kept on the screen.
Rect centred_over(const Rect& under, int width, int height) {
    Display* display = own_connection();
    const int screen_width = DisplayWidth(display, DefaultScreen(display));
    const int screen_height = DisplayHeight(display, DefaultScreen(display));
    return {std::clamp(under.x + (under.width - width) / 2, 0, std::max(0, screen_width - width)),
            std::clamp(under.y + (under.height - height) / 2, 0,
                       std::max(0, screen_height - height)),
            width, height};
}

// The screen's pixel value of each palette index that the face uses.
std::array<unsigned long, 256> pixels_of_colours(const BoxFace& face) {
    Display* display = own_connection();
    std::array<unsigned long, 256> pixel_of{};
    std::array<bool, 256> allocated{};
    for (const uint8_t index : face.pixels) {
        if (allocated[index]) continue;
        const uint32_t rgb = vga_palette()[index];
        XColor colour{};
        colour.red = static_cast<unsigned short>((rgb >> 16 & 0xFF) * 257);
        colour.green = static_cast<unsigned short>((rgb >> 8 & 0xFF) * 257);
        colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
        XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
        pixel_of[index] = colour.pixel;
        allocated[index] = true;
    }
    return pixel_of;
}

XImage* face_image(const BoxFace& face) {
    Display* display = own_connection();
    const int screen = DefaultScreen(display);
    XImage* image = XCreateImage(display, DefaultVisual(display, screen),
                                 static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                                 nullptr, static_cast<unsigned>(face.width),
                                 static_cast<unsigned>(face.height), 32, 0);
    image->data = static_cast<char*>(calloc(static_cast<size_t>(image->bytes_per_line),
                                            static_cast<size_t>(face.height)));
    const std::array<unsigned long, 256> pixel_of = pixels_of_colours(face);
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x)
            XPutPixel(image, x, y, pixel_of[face.pixels[static_cast<size_t>(y) * face.width + x]]);
    return image;
}

// The face in a pixmap that the server paints the window with: the box needs no drawing of its
// own, whatever covers and uncovers it.
Pixmap face_pixmap(Window window, const BoxFace& face) {
    Display* display = own_connection();
    const unsigned width = static_cast<unsigned>(face.width);
    const unsigned height = static_cast<unsigned>(face.height);
    const unsigned depth = static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display)));
    const Pixmap pixmap = XCreatePixmap(display, window, width, height, depth);
    XImage* image = face_image(face);
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, width, height);
    XFreeGC(display, gc);
    XDestroyImage(image);
    return pixmap;
}

bool focused(Window window) {
    Window focus = 0;
    int revert_to = 0;
    XGetInputFocus(own_connection(), &focus, &revert_to);
    return focus == window;
}

} // namespace

BoxWindow::BoxWindow(const std::string& title, const std::string& text,
                     unsigned long main_window)
    : face_(lay_out_box_face(title, text)), main_window_(main_window) {
    Display* display = own_connection();
    const Rect area = centred_over(area_of(main_window), face_.width, face_.height);
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), area.x, area.y,
                                  static_cast<unsigned>(area.width),
                                  static_cast<unsigned>(area.height), 0, 0, 0);
    count_as_ours(window_);
    XSelectInput(display, window_, KeyPressMask | ButtonPressMask | StructureNotifyMask);
    show_face();
    tell_window_manager(title, area);
    XMapRaised(display, window_);
    XFlush(display);
}

BoxWindow::~BoxWindow() {
    if (destroyed_) return;
    give_the_focus_back();
    XDestroyWindow(own_connection(), window_);
    XFlush(own_connection());
}

// Else, without a window manager, the focus falls to the screen's root: the player's next keys
// would go nowhere, and the next box would not take the focus.
void BoxWindow::give_the_focus_back() const {
    if (focused(window_))
        XSetInputFocus(own_connection(), main_window_, RevertToParent, CurrentTime);
}

void BoxWindow::show_face() {
    const Pixmap pixmap = face_pixmap(window_, face_);
    XSetWindowBackgroundPixmap(own_connection(), window_, pixmap);
    XFreePixmap(own_connection(), pixmap); // the window keeps it
}

// All before the box is mapped, when a window manager reads them.
void BoxWindow::tell_window_manager(const std::string& title, const Rect& position) const {
    Display* display = own_connection();
    XStoreName(display, window_, title.c_str());
    Atom close_request = atom("WM_DELETE_WINDOW");
    XSetWMProtocols(display, window_, &close_request, 1);
    XSetTransientForHint(display, window_, main_window_);
    set_atoms(window_, "_NET_WM_WINDOW_TYPE", {atom("_NET_WM_WINDOW_TYPE_DIALOG")});
    set_atoms(window_, "_NET_WM_STATE", {atom("_NET_WM_STATE_MODAL"), atom("_NET_WM_STATE_ABOVE")});
    XSizeHints size{};
    size.flags = PPosition | PSize | PMinSize | PMaxSize;
    size.x = position.x;
    size.y = position.y;
    size.width = size.min_width = size.max_width = face_.width;
    size.height = size.min_height = size.max_height = face_.height;
    XSetWMNormalHints(display, window_, &size);
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(display, window_, &hints);
}

bool BoxWindow::owns(const XEvent& event) const {
    return event.xany.window == window_;
}

std::optional<bool> BoxWindow::take(const XEvent& event) {
    switch (event.type) {
    case KeyPress: return answer_to_key(event);
    case ButtonPress:
        if (event.xbutton.button != Button1) return std::nullopt;
        return answer_to_click(event.xbutton.x, event.xbutton.y);
    case ClientMessage:
        if (event.xclient.message_type != atom("WM_PROTOCOLS") ||
            static_cast<Atom>(event.xclient.data.l[0]) != atom("WM_DELETE_WINDOW"))
            return std::nullopt;
        return false;
    case DestroyNotify:
        destroyed_ = true;
        return false;
    case MapNotify:
        mapped_ = true;
        if (focus_once_mapped_ || focused(main_window_)) take_focus();
        return std::nullopt;
    case UnmapNotify: mapped_ = false; return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<bool> BoxWindow::answer_to_key(XEvent event) const {
    char typed = 0;
    if (XLookupString(&event.xkey, &typed, 1, nullptr, nullptr) != 1) return std::nullopt;
    if (typed == 'y' || typed == 'Y' || typed == '\r') return true;
    if (typed == 'n' || typed == 'N') return false;
    return std::nullopt;
}

std::optional<bool> BoxWindow::answer_to_click(int x, int y) const {
    if (face_.yes.contains(x, y)) return true;
    if (face_.no.contains(x, y)) return false;
    return std::nullopt;
}

// Mapping again also asks a window manager to bring back a box that the player minimised.
void BoxWindow::bring_forward() {
    XMapRaised(own_connection(), window_);
    if (mapped_)
        take_focus();
    else
        focus_once_mapped_ = true; // only a window on the screen can take the focus
    XFlush(own_connection());
}

// At the current time: what leads here (the box shown, the main window focused, freeglut's
// click) carries no time of its own, and a time before the last focus change would be ignored.
void BoxWindow::take_focus() {
    XSetInputFocus(own_connection(), window_, RevertToParent, CurrentTime);
    focus_once_mapped_ = false;
}
