// Checks on what a real window shows, shared by the tests that run the programs under Xvfb.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

// Asks again every 10 ms until the condition holds or the time is up; whether it held. The
// window thread shows a page a little after it is handed over, so every look waits this way.
template <class Condition>
bool eventually(Condition condition, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// What the screen must show of a page stretched over width x height without smoothing: each
// screen pixel takes the page pixel under its centre, in the colour colour_of gives its index.
template <class PageLike, class ColourOf>
std::vector<uint32_t> stretched(const PageLike& page, int width, int height, ColourOf colour_of)
{
    std::vector<uint32_t> screen;
    screen.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int page_y = (2 * y + 1) * page.height / (2 * height);
        for (int x = 0; x < width; ++x) {
            const int page_x = (2 * x + 1) * page.width / (2 * width);
            screen.push_back(colour_of(page.pixels[static_cast<size_t>(page_y) * page.width + page_x]));
        }
    }
    return screen;
}
