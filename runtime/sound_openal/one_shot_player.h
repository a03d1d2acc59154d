// Sound files played once without a handle, loaded and freed on a worker thread of their own,
// so that the program thread never waits for a decode.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "al_sound.h"

class OneShotPlayer {
public:
    // Starts the worker; the OpenAL context must be current for the process.
    OneShotPlayer();
    // Drops the files not yet started, stops and frees every sound, joins the worker.
    ~OneShotPlayer();
    OneShotPlayer(const OneShotPlayer&) = delete;
    OneShotPlayer& operator=(const OneShotPlayer&) = delete;

    // Returns at once; the worker loads and starts the file soon after.
    void play(const std::string& file);

private:
    // How soon a finished sound is freed.
    static constexpr std::chrono::milliseconds poll_interval{20};

    void run();
    void wait_for_work(std::unique_lock<std::mutex>& lock);
    void start_all(const std::deque<std::string>& files);
    void free_finished();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> requests_; // guarded by mutex_
    bool closing_ = false;             // guarded by mutex_
    std::vector<AlSound> playing_;     // the worker's own
    std::thread worker_;               // last, so that it starts with everything above in place
};
