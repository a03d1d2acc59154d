// Between the window thread and the program thread: stop, pause, keys, the program's end, and
// the wake-up of the window thread.
//
// One mutex and one condition variable serve every blocking wait of the program thread (key
// waits, the pause, the error box), so a stop request wakes whichever of them is waiting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

struct Signals {
    Signals();
    ~Signals();

    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> stop{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> program_finished{false};
    int window_wake; // an eventfd
};

Signals& signals();

// Changes shared state under the lock, so that a waiter cannot miss it between its check and
// its sleep, then wakes every waiter.
template <typename Change>
void change_and_wake(Change change) {
    Signals& s = signals();
    {
        std::lock_guard lock(s.mutex);
        change(s);
    }
    s.wake.notify_all();
}

// Wakes the window thread to look at what the program thread asked of it. Any thread.
void wake_window_thread();

// Window thread: what its wait watches, and the reset once awake.
int window_wake_fd();
void clear_window_wake();

// Window closed or gone, Alt+F4, Break or Ctrl+Scroll Lock.
void request_stop();

// Pause holds the program thread at its next step until the next key press.
void pause_program();

// A key press from the window thread: queued for the program, or swallowed when it ends a pause.
void deliver_key(const std::string& key);
