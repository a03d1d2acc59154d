// The error box: the program thread's Yes/No question, shown in a box window of its own while
// the program waits for the answer (box_window.h). The main window takes no keys but those that
// stop the program while a box is up, as a modal box makes it. Window thread only.
#pragma once

union _XEvent;

// Opens the box when the program thread asks, over the main window; closes it once nobody
// waits.
void sync_error_box(unsigned long main_window);

// Takes an event of the box's window on the host's own connection; false for another window's.
bool error_box_takes(const _XEvent& event);

bool error_box_is_up();

// The main window was clicked or took the focus: the box, if one is up, comes back on top with
// the focus.
void bring_error_box_forward();

// The run's end: the box, if one is up, goes.
void close_error_box();
