// The programs' own host: the program's main routine on a thread of its own, the window and
// its event loop on the first thread.
//
// Platform: X11 through freeglut (only the first thread calls it), OpenGL loaded by GLEW, and
// a connection of its own to the X server for the keyboard. Sound comes from the sound library
// when the program links one, else the silent definitions of silent_sound.cpp stand in.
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

int main(int, char** argv) {
    host_sound_open();
    enter_program_folder();
    std::thread program(run_program);
    run_window_thread(argv[0]);
    program.join();
    return 0;
}
