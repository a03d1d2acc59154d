// The host's start-up in one of the orders it had before, for start_up_bench to time against
// the order of the programs as built (runtime/host_real/main.cpp). PROGRAM_FIRST: the program
// thread starts before the display is looked at; else the window and its OpenGL context are
// made before the program starts.
#include "own_connection.h"
#include "program_thread.h"
#include "window.h"

int main(int, char** argv) {
#if PROGRAM_FIRST
    start_program_thread();
    open_own_connection();
    open_window(argv[0]);
#else
    open_own_connection();
    open_window(argv[0]);
    start_program_thread();
#endif
    run_window_thread();
    join_program_thread();
    return 0;
}
