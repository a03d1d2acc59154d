// The host's own connection to the X server, beside freeglut's: it brings the main window's key
// presses and its destruction (keyboard.h). Window thread only.
#pragma once

struct _XDisplay;

// Opens it, the run's first step and its cheap check that the display opens at all. Without a
// display, ends the run in one line before the program or the sound has started.
void open_own_connection();

_XDisplay* own_connection();

void close_own_connection();
