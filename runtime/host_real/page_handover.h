// The page on its way from the program thread to the window thread.
//
// Three buffers: the program thread copies into its own, then trades it for the shared one; the
// window thread trades the shared one for its own when it is fresh. The lock is held only for
// the trade, so neither thread ever waits for the other's copying or drawing.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "../core/core.h"

struct PageImage {
    int width = 0;
    int height = 0;
    std::array<uint8_t, max_page_width * max_page_height> pixels{};
};

class PageHandover {
public:
    // Program thread. A size beyond the largest page is not a page and is ignored.
    void hand_over(const uint8_t* pixels, int width, int height);

    // Window thread: the page handed over since the last call, or nullptr. It stays valid
    // until the next call.
    const PageImage* take_fresh();

private:
    std::array<PageImage, 3> images_;
    PageImage* writing_ = &images_[0];
    PageImage* shared_ = &images_[1];
    PageImage* showing_ = &images_[2];
    bool fresh_ = false;
    std::mutex mutex_;
};

PageHandover& page_handover();
