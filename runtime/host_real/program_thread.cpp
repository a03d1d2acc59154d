#include "program_thread.h"

#include <errno.h>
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

void start_program_thread() {
    host_sound_open();
    enter_program_folder();
    program_thread = std::thread(run_program);
}

void join_program_thread() {
    if (program_thread.joinable()) program_thread.join();
}

void end_run_without_window(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
    request_stop();
    join_program_thread();
    // The program has closed its files and the sound. What is left belongs to a window that is
    // gone, and its libraries' exit handlers may still want to talk to it.
    std::fflush(nullptr);
    _exit(1);
}
