/*
 * Carries one Yes/No question at a time from the program thread to the window thread and its
 * answer back. host_error_box posts the question under the mutex and sleeps; sync_error_box opens
 * or closes the window to match; error_box_takes turns the window's events into the answer that
 * wakes the sleeper.
 */
#include "error_box.h"

#include <memory>
#include <string>

#include "../host.h"
#include "box_window.h"
#include "signals.h"

namespace {

// The program thread's question, under signals().mutex. Serial 0 is no question.
struct Question {
    uint64_t serial = 0;
    bool waiting = false;
    bool answered = false;
    bool yes = false;
    std::string title;
    std::string text;
};

Question question;

// The open box and the question it shows.
struct Box {
    uint64_t serial = 0;
    BoxWindow window;
};

std::unique_ptr<Box> box;

void record_answer(bool yes) {
    change_and_wake([yes](Signals&) {
        // Reads the open box's serial, so the box may be reset only after this. Once a stop has
        // ended the wait, waiting is false and a late answer is dropped.
        if (question.waiting && !question.answered && question.serial == box->serial) {
            question.answered = true;
            question.yes = yes;
        }
    });
}

} // namespace

void sync_error_box(unsigned long main_window) {
    uint64_t wanted = 0;
    std::string title;
    std::string text;
    {
        std::lock_guard lock(signals().mutex);
        if (question.waiting && !question.answered) {
            wanted = question.serial;
            if (!box || box->serial != wanted) {
                title = question.title;
                text = question.text;
            }
        }
    }
    // With nobody waiting, wanted is 0 and differs from any open box's serial, as serials start at
    // 1; a box for question 1 also goes when question 2 is wanted.
    if (box && box->serial != wanted) box.reset();
    if (wanted != 0 && !box)
        box = std::unique_ptr<Box>(new Box{wanted, BoxWindow(title, text, main_window)});
}

bool error_box_takes(const _XEvent& event) {
    if (!box || !box->window.owns(event)) return false;
    if (const std::optional<bool> yes = box->window.take(event)) {
        record_answer(*yes);
        box.reset();
    }
    return true;
}

bool error_box_is_up() {
    return box != nullptr;
}

void bring_error_box_forward() {
    if (box) box->window.bring_forward();
}

void close_error_box() {
    box.reset();
}

bool host_error_box(const std::string& title, const std::string& text) {
    Signals& s = signals();
    std::unique_lock lock(s.mutex);
    question.serial += 1;
    question.waiting = true;
    question.answered = false;
    question.title = title;
    question.text = text;
    wake_window_thread();
    // The wait releases the mutex, which lets the window thread read the question. A stop without
    // an answer returns false, the same as No.
    s.wake.wait(lock, [&s] { return question.answered || s.stop; });
    question.waiting = false;
    return question.answered && question.yes;
}
