// The program's main routine on a thread of its own, and the ends of the run around it.
#pragma once

#include <string>

// Opens the sound output, makes the program's own folder the working directory and starts the
// main routine on the program thread; it does not wait for the window.
void start_program_thread();

// Waits until the program thread has ended, whichever way the main routine ended.
void join_program_thread();

// Ends the run when the window cannot be had or kept (no display, the X server gone, freeglut
// gives up): says why in one line on standard error, asks the program to stop, lets it end at
// its next step, then exits with status 1. The libraries' own way out, exit(), would destroy
// what the program thread waits on under it.
[[noreturn]] void end_run_without_window(const std::string& why);
