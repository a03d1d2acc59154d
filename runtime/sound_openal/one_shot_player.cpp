/*
 * Callers queue file names, and one worker takes the whole queue at a time, loads and starts those
 * sounds, then frees the ones that have ended. The mutex is released during loading and covers
 * just the queue and the closing flag. The list of playing sounds needs no lock, since the worker
 * alone uses it and empties it before the join returns.
 */
#include "one_shot_player.h"

#include <utility>

OneShotPlayer::OneShotPlayer() : worker_([this] { run(); }) {}

OneShotPlayer::~OneShotPlayer() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void OneShotPlayer::play(const std::string& file) {
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(file);
    }
    wake_.notify_one();
}

void OneShotPlayer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wait_for_work(lock);
        if (closing_) break;
        const std::deque<std::string> files = std::exchange(requests_, {});
        lock.unlock();
        start_all(files);
        free_finished();
        lock.lock();
    }
    lock.unlock();
    for (const AlSound sound : playing_) free_al_sound(sound);
}

// Sleeps until a request or the close, waking now and then while sounds play to free them.
void OneShotPlayer::wait_for_work(std::unique_lock<std::mutex>& lock) {
    // Both conditions are read under the lock, so a request or close that arrives while the worker
    // is loading is still seen without its wake-up.
    const auto has_work = [this] { return closing_ || !requests_.empty(); };
    if (playing_.empty())
        wake_.wait(lock, has_work);
    else
        wake_.wait_for(lock, poll_interval, has_work);
}

void OneShotPlayer::start_all(const std::deque<std::string>& files) {
    for (const std::string& file : files) {
        if (const std::optional<AlSound> sound = load_al_sound(file)) {
            play_al_sound(*sound, false);
            playing_.push_back(*sound);
        }
    }
}

void OneShotPlayer::free_finished() {
    std::erase_if(playing_, [](AlSound sound) {
        if (!al_sound_finished(sound)) return false;
        free_al_sound(sound);
        return true;
    });
}
