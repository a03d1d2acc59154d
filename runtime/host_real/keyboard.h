// The keys of the main window, as the program sees them: a character as its byte, an extended
// key as 0 and its PC scan code. Window thread only.
//
// freeglut reports neither Pause, Break nor Scroll Lock on X11, and a second source of keys
// beside freeglut's callbacks could not keep the order of the presses (Pause, then the key that
// ends it). So every key press of the main window comes from the host's own connection to the
// X server (own_connection.h), in the order the server sent them.
#pragma once

union _XEvent;

// Break (Ctrl+Pause), Ctrl+Scroll Lock or Alt+F4: the keys that end the program, whichever of
// its windows has the focus. Alt+F4 is here too: without a window manager nobody else closes.
bool stops_the_program(_XEvent press);

// Acts on a key press of the main window that does not stop the program, only while no error
// box is up, as a modal box makes it.
void take_key_press(_XEvent& press, bool error_box_is_up);
