// The keys of the main window, as the program sees them: a character as its byte, an extended
// key as 0 and its PC scan code. Window thread only.
//
// freeglut reports neither Pause, Break nor Scroll Lock on X11, and a second source of keys
// beside freeglut's callbacks could not keep the order of the presses (Pause, then the key that
// ends it). So every key press of the main window comes from a connection of our own to the X
// server, in the order the server sent them. The same connection hears of the window's
// destruction, which freeglut overlooks when another client destroys it.
#pragma once

struct _XDisplay;

class Keyboard {
public:
    explicit Keyboard(unsigned long window);
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Acts on the key presses that arrived since the last call; never waits for one.
    void poll();

    // While an error box is up, the main window takes no keys but those that stop the program.
    // The box says so when it opens, and when it closes, before its window goes.
    void box_opened();
    void box_closing();

    // Whether the window has been destroyed, by whichever client.
    bool window_destroyed() const { return window_destroyed_; }

    // The connection's file descriptor, readable when key presses arrive.
    int connection() const;

private:
    void take_next_event();

    _XDisplay* display_;
    unsigned long window_;
    bool box_is_up_ = false;
    bool window_destroyed_ = false;
};
