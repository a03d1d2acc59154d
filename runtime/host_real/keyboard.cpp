/*
 * Sorts the main window's key presses into a pause, a key string for the program's queue, or
 * nothing. The test for the keys that end the program is separate, so that it can run on any
 * window's press first.
 */
#include "keyboard.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <optional>
#include <string>

#include "signals.h"

namespace {

// Keypad keys with Num Lock off count as the keys they stand for.
std::optional<unsigned char> scan_code(KeySym key) {
    // F1 to F10 have consecutive keysyms: F10 gives 59 + 9 = 68.
    if (key >= XK_F1 && key <= XK_F10) return static_cast<unsigned char>(59 + key - XK_F1);
    switch (key) {
    case XK_F11: return 133;
    case XK_F12: return 134;
    case XK_Up: case XK_KP_Up: return 72;
    case XK_Left: case XK_KP_Left: return 75;
    case XK_Right: case XK_KP_Right: return 77;
    case XK_Down: case XK_KP_Down: return 80;
    case XK_Home: case XK_KP_Home: return 71;
    case XK_End: case XK_KP_End: return 79;
    case XK_Prior: case XK_KP_Prior: return 73;
    case XK_Next: case XK_KP_Next: return 81;
    case XK_Insert: case XK_KP_Insert: return 82;
    case XK_Delete: case XK_KP_Delete: return 83; // X would type it as the DEL character
    default: return std::nullopt;
    }
}

} // namespace

bool stops_the_program(XEvent press) {
    const KeySym key = XLookupKeysym(&press.xkey, 0);
    const bool ctrl = press.xkey.state & ControlMask;
    const bool alt = press.xkey.state & Mod1Mask;
    // Ctrl+Pause is Break.
    return key == XK_Break || (ctrl && (key == XK_Pause || key == XK_Scroll_Lock)) ||
           (alt && key == XK_F4);
}

void take_key_press(XEvent& event, bool error_box_is_up) {
    XKeyEvent& press = event.xkey;
    if (error_box_is_up) return;
    // Pause does not reach deliver_key, so pressing it again leaves the program held.
    if (XLookupKeysym(&press, 0) == XK_Pause) {
        pause_program();
        return;
    }
    char typed[8];
    KeySym meaning = NoSymbol;
    const int length = XLookupString(&press, typed, sizeof typed, &meaning, nullptr);
    // The scan code is tried before the typed character, or Delete would arrive as a character. Up
    // becomes the bytes 0 and 72; a press that types nothing, such as Shift alone, has length 0
    // and is dropped.
    if (const auto code = scan_code(meaning))
        deliver_key(std::string{'\0', static_cast<char>(*code)});
    else if (length == 1)
        deliver_key(std::string(1, typed[0]));
}

