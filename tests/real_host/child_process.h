// A program started by a test, its standard output read line by line, with time limits.
#pragma once

#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts the program (looked up on PATH unless the name has a slash). Standard error stays
    // the test's unless `quiet`.
    explicit ChildProcess(const std::vector<std::string>& command, bool quiet = false);
    ~ChildProcess(); // kills the program if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int pid() const { return pid_; }

    // The next line of output without its line end; nothing once the output ends or the time
    // is up.
    std::optional<std::string> read_line(double timeout_seconds);

    // Reads lines until one equals `line`; the lines read on the way are kept in `seen`.
    bool wait_for_line(const std::string& line, double timeout_seconds);

    // The exit status once the program has ended, -1 when a signal ended it; nothing when it
    // still runs after the time is up.
    std::optional<int> wait_for_exit(double timeout_seconds);

    std::vector<std::string> seen;

private:
    int pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};

// Runs the command to its end (unless it hangs); its exit status, or -1.
int run_command(const std::vector<std::string>& command);
