// The programs' own host: the program's main routine on a thread of its own, the window and
// its event loop on the first thread. The window opens first, so that a run without one ends
// before the program or the sound has started.
//
// Platform: X11 through freeglut (only the first thread calls it), OpenGL loaded by GLEW, and
// a connection of its own to the X server for the keyboard. Sound comes from the sound library
// when the program links one, else the silent definitions of silent_sound.cpp stand in.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "../core/core.h"
#include "../host.h"
#include "../runtime.h"
#include "../sound_openal/sound_device.h"
#include "signals.h"
#include "window.h"

namespace {

std::thread program_thread;

// The sound and score files lie next to the program.
void enter_program_folder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) std::filesystem::current_path(program.parent_path(), error);
}

void run_program() {
    try {
        program_main();
        close_all_files();
        host_sound_close();
    } catch (const ProgramEnded&) {
        // The core has closed the files and the sound already.
    }
    signals().program_finished = true;
    wake_window_thread();
}

} // namespace

void end_run_without_window() {
    request_stop();
    if (program_thread.joinable()) program_thread.join();
    // The program has closed its files and the sound. What is left belongs to a window that is
    // gone, and its libraries' exit handlers may still want to talk to it.
    std::fflush(nullptr);
    _exit(1);
}

int main(int, char** argv) {
    open_window(argv[0]);
    host_sound_open();
    enter_program_folder();
    program_thread = std::thread(run_program);
    run_window_thread();
    program_thread.join();
    return 0;
}
