// The programs' own host: the program's main routine on a thread of its own, the window and
// its event loop on the first thread. A run without a display ends before the program or the
// sound has started; with one, the program starts while the window and its OpenGL context are
// being made, which is when the game loads its long sounds.
//
// Platform: X11 through freeglut (only the first thread calls it), OpenGL loaded by GLEW, and
// a connection of its own to the X server for the keyboard and the error box. Sound comes from
// the sound library when the program links one, else the silent definitions of silent_sound.cpp
// stand in.
#include "own_connection.h"
#include "program_thread.h"
#include "window.h"

int main(int, char** argv) {
    open_own_connection();
    start_program_thread();
    open_window(argv[0]);
    run_window_thread();
    join_program_thread();
    return 0;
}
