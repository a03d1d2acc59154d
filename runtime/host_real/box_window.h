// The error box's window, on the host's own connection: the face of box_face.h, and for a
// window manager a dialog of fixed size, modal for the main window and above it, centred over
// it. Window thread only.
#pragma once

#include <optional>
#include <string>

#include "box_face.h"

union _XEvent;

class BoxWindow {
public:
    // Opens it over the main window; it shows at once, and takes the focus if the main window
    // has it.
    BoxWindow(const std::string& title, const std::string& text, unsigned long main_window);
    // Closes it; the focus, if the box has it, goes back to the main window.
    ~BoxWindow();
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    bool owns(const _XEvent& event) const;

    // Acts on an event that it owns; the answer when the event gives one. Yes: the Yes button,
    // Y or Enter. No: the No button, N, a close request, or the window's destruction by another
    // client.
    std::optional<bool> take(const _XEvent& event);

    // Raises the box and gives it the keyboard focus, so that the next key answers it.
    void bring_forward();

private:
    void show_face();
    void tell_window_manager(const std::string& title, const Rect& position) const;
    std::optional<bool> answer_to_key(_XEvent event) const;
    std::optional<bool> answer_to_click(int x, int y) const;
    void take_focus();
    void give_the_focus_back() const;

    BoxFace face_;
    unsigned long main_window_;
    unsigned long window_ = 0;
    bool mapped_ = false;
    bool focus_once_mapped_ = false;
    bool destroyed_ = false;
};
