// The error box: a window of its own showing the question with Yes and No buttons. Yes: the
// Yes button, Y or Enter. No: the No button, N, or closing the box, which ends the program.
#pragma once

// Window thread: opens the box when the program thread asks, closes it once nobody waits.
void sync_error_box();
