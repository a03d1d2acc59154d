// What Xlib does when a request fails or a connection is lost, on every connection of the
// process: freeglut's, Mesa's requests on it, the host's own, and any a program makes.
#pragma once

// Before the first connection opens: a lost connection ends the run in one line
// (end_run_without_window); a failed request that a destroyed window of ours does not explain
// is told in one line on standard error, and the run goes on.
void install_x_error_handlers();

struct _XDisplay;

// Before the program thread starts, on the run's first connection: the codes that GLX's
// errors have on this server.
void learn_glx_errors(_XDisplay* display);

// Another client may destroy a window of ours at any time; requests on it then fail, and the
// run learns of the destruction from the window's own events.
void count_as_ours(unsigned long window);
