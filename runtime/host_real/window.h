// The window thread: the main window, its keys and the error box, for the rest of the run.
#pragma once

// Opens the 640 x 400 window "Untitled". When there is no window to be had (no fitting visual,
// no OpenGL), ends the run as end_run_without_window does.
void open_window(const char* program_path);

// Runs the window's event loop; returns once the program has finished. Closing or destroying
// the window only asks the program to stop.
void run_window_thread();
