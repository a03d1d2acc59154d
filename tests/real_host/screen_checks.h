// Checks on what a real window shows, shared by the tests that run the programs under Xvfb. A
// page reaches the screen a little after the program hands it over, so every look at the screen
// waits for the picture (waits.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "x_client.h"

// Whether the window's top left corner shows white: the first letters of the text that the
// programs' first pages print there in white on black, at any size of the window.
inline bool white_at_top_left(const XClient& x, unsigned long window)
{
    const XClient::Area area = x.area_of(window);
    const std::vector<uint32_t> corner = x.grab({area.x, area.y, 32, 32});
    return std::find(corner.begin(), corner.end(), 0xFFFFFFu) != corner.end();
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
