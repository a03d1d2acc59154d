// The state of the current headless run, shared by the host's files.
#pragma once

#include <memory>
#include <optional>

#include "headless_host.h"

namespace headless {

struct Session {
    Script script;
    Outcome outcome;
    size_t next_timed_keys = 0; // into script.at_polls, sorted by frame and poll
    int polls_in_frame = 0;
    uint64_t polls = 0;
    double waited_seconds = 0.0;
    std::vector<std::string> loaded_files; // handle n is loaded_files[n - 1]
    std::optional<Reason> stop;
};

// The current run's session; a default one before the first run.
Session& session();

// Replaces the session by a fresh one for the script.
Session& start_session(Script script);

// The first request wins: it is the reason the run ends.
void request_stop(Reason reason);

} // namespace headless
