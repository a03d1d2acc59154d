// A client connection to an X server for looking at the host's windows from outside: find a
// window by its title, read the screen's pixels, focus a window or ask it to close as a window
// manager does. A window manager's frames around the windows are looked through.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

class XClient {
public:
    explicit XClient(const std::string& display_name);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return display_ != nullptr; }

    // The window on the screen with exactly this title, or 0.
    unsigned long find_window(const std::string& title) const;

    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Where the window lies on the screen, frame not counted; all zero when it is gone.
    Area area_of(unsigned long window) const;

    // The screen's pixels in the area, row by row, as 0xRRGGBB.
    std::vector<uint32_t> grab(const Area& area) const;

    // Gives the window the keyboard focus, as a window manager does on a click; whether the
    // server reports it focused now.
    bool focus(unsigned long window) const;

    // The window that has the keyboard focus; 0 for none or the one under the pointer.
    unsigned long focused() const;

    // Gives the focus to the screen itself, away from any window.
    void focus_root() const;

    // Gives the focus to whichever window the pointer is in, as a bare X server has it at start.
    void focus_follows_pointer() const;

    // Raises the window, with its frame, above the others.
    void raise(unsigned long window) const;

    // Whether the upper window, with its frame, lies above the lower one with its own.
    bool stacked_above(unsigned long upper, unsigned long lower) const;

    // What the window tells a window manager: the window it is transient for (0 for none), the
    // names of the atoms in a property, and its smallest and largest sizes (zero when unset).
    unsigned long transient_for(unsigned long window) const;
    std::vector<std::string> atom_names(unsigned long window, const std::string& property) const;
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    std::pair<Size, Size> size_limits(unsigned long window) const;

    // Puts the window into a frame of this client's that is not on the screen, as a window
    // manager frames a window before it shows the frame.
    void frame_unshown(unsigned long window) const;

    // The WM_DELETE_WINDOW message a window manager sends when the user closes the window.
    void ask_to_close(unsigned long window) const;

private:
    _XDisplay* display_;
};
