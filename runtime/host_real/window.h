// The window thread: the main window, its keys and the error box, for the rest of the run.
#pragma once

// Opens the 640 x 400 window "Untitled" and runs the event loop; returns once the program has
// finished. Closing the window only asks the program to stop.
void run_window_thread(const char* program_path);
