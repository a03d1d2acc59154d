/*
 * Passes pages from the program thread to the window thread through three buffers whose pointers
 * are swapped under a mutex, so neither thread copies pixels while holding it. A page not yet
 * taken is replaced by a newer one.
 */
#include "page_handover.h"

#include <cstring>
#include <utility>

#include "../host.h"
#include "signals.h"

void PageHandover::hand_over(const uint8_t* pixels, int width, int height) {
    if (width < 0 || height < 0 || width > max_page_width || height > max_page_height) return;
    writing_->width = width;
    writing_->height = height;
    std::memcpy(writing_->pixels.data(), pixels, static_cast<size_t>(width) * height);
    bool window_has_the_last = false;
    {
        std::lock_guard lock(mutex_);
        std::swap(writing_, shared_);
        window_has_the_last = !fresh_;
        fresh_ = true;
    }
    // While a page waits, the window thread has been woken for it already.
    if (window_has_the_last) wake_window_thread();
}

// Returns null when nothing new has come. The page returned stays untouched until a later call
// takes another.
const PageImage* PageHandover::take_fresh() {
    std::lock_guard lock(mutex_);
    if (!fresh_) return nullptr;
    std::swap(showing_, shared_);
    fresh_ = false;
    return showing_;
}

PageHandover& page_handover() {
    static PageHandover instance;
    return instance;
}

void host_show_page(const uint8_t* pixels, int width, int height, bool) {
    page_handover().hand_over(pixels, width, height);
}
