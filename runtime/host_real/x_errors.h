// What Xlib does when a request fails or a connection is lost, on every connection of the
// process: freeglut's, Mesa's requests on it, the host's own, and any a program makes.
#pragma once

// Before the first connection opens: a lost connection ends the run in one line
// (end_run_without_window); a failed request that a window of ours does not explain (destroyed
// by another client, or off the screen when it was to take the focus) is told in one line on
// standard error, and the run goes on.
void install_x_error_handlers();

// Another client may destroy a window of ours at any time; requests on it then fail, and the
// run learns of the destruction from the window's own events.
void count_as_ours(unsigned long window);
