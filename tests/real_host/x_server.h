// The X servers of the tests that run the programs for real: an Xvfb of the test's own.
#pragma once

#include <string>

#include "child_process.h"
#include "waits.h"

// Whether the program is on PATH, so that a test can skip without it.
inline bool on_path(const std::string& program) {
    return run_command({"sh", "-c", "command -v " + program + " >/dev/null"}) == 0;
}

// An Xvfb on a display number that it picks itself; it stops when this goes.
struct XServer {
    XServer()
        : process({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   "-noreset"},
                  true) {
        if (const auto number = process.read_line(hang_seconds)) display = ":" + *number;
    }

    ChildProcess process;
    std::string display; // empty when it did not start
};
