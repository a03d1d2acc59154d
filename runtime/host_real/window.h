// The window thread: the main window, its keys and the error box, for the rest of the run.
#pragma once

// Opens the 640 x 400 window "Untitled" and runs freeglut's event loop; returns once the
// program has finished or the loop has ended for another reason (the window was closed).
void run_window_thread(const char* program_path);
