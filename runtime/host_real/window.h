// The window thread: the main window, its keys and the error box, for the rest of the run.
#pragma once

// Opens the 640 x 400 window "Untitled" before anything else of the run starts. When there is
// no window to be had (no display, no OpenGL), says why in one line on standard error and ends
// the process with status 1.
void open_window(const char* program_path);

// Runs the window's event loop; returns once the program has finished. Closing or destroying
// the window only asks the program to stop.
void run_window_thread();

// Ends the run when the window can no longer be kept (the X server is gone, freeglut gives up):
// asks the program to stop, lets it end at its next step, then exits with status 1. The
// libraries' own way out, exit(), would destroy what the program thread waits on under it.
// main.cpp, which owns the program thread, defines it.
[[noreturn]] void end_run_without_window();
