// The error box: a window of its own showing the question with Yes and No buttons. Yes: the
// Yes button, Y or Enter. No: the No button, N, or closing the box, which ends the program.
#pragma once

class Keyboard;

// Window thread: opens the box when the program thread asks, closes it once nobody waits. The
// main window's keyboard is silent while the box is up, as a modal box makes it.
void sync_error_box(Keyboard& main_window_keys);
