/*
 * Starts a program with its standard output on a pipe, then takes lines from that pipe and waits
 * for the program's end, each under a time limit. read_line is the only reader of the pipe: bytes
 * behind the line it returns stay in buffer_ for its next call, and wait_for_line goes through it.
 * wait_for_exit keeps the status once it has reaped the process, so later calls answer from it and
 * the destructor no longer signals that pid.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "waits.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point deadline_after(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

int milliseconds_until(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamped at 0, since poll takes a negative limit as no limit; a deadline already past still
    // gets one look at the pipe.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, bool quiet) {
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go, or read would never see the end of output after the child
    // closes its own.
    close(pipe_ends[1]);
    output_ = pipe_ends[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
}

std::optional<std::string> ChildProcess::read_line(double timeout_seconds) {
    const auto deadline = deadline_after(timeout_seconds);
    while (true) {
        if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        pollfd ready{output_, POLLIN, 0};
        if (poll(&ready, 1, milliseconds_until(deadline)) <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<size_t>(got));
    }
}

bool ChildProcess::wait_for_line(const std::string& line, double timeout_seconds) {
    const auto deadline = deadline_after(timeout_seconds);
    // One deadline covers all the lines: with a limit of 2 seconds and 1.5 used up, the next
    // read_line gets 0.5.
    while (const auto next = read_line(milliseconds_until(deadline) / 1000.0)) {
        seen.push_back(*next);
        if (*next == line) return true;
    }
    return false;
}

std::optional<int> ChildProcess::wait_for_exit(double timeout_seconds) {
    const auto deadline = deadline_after(timeout_seconds);
    // After a failed start pid_ is still -1, so this gives nothing at once instead of waiting for
    // the limit.
    while (!status_ && pid_ > 0) {
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_)
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        else if (done < 0 || Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

int run_command(const std::vector<std::string>& command) {
    ChildProcess child(command);
    return child.wait_for_exit(hang_seconds).value_or(-1);
}
