// The host's own connection to the X server, beside freeglut's: the main window's key presses
// (keyboard.h), its focus and its destruction come over it, and everything of the error box's
// window (box_window.h), in the order the server sent them. Window thread only.
#pragma once

struct _XDisplay;

// Opens it, the run's first step and its cheap check that the display opens at all. Without a
// display, ends the run in one line before the program or the sound has started.
void open_own_connection();

_XDisplay* own_connection();

void close_own_connection();
