// What the error box shows: the lines of its text over a Yes and a No button, in palette
// indices, one pixel per window pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

struct BoxFace {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    Rect yes;
    Rect no;
};

// Long texts are cut, so that the box stays on the screen. The title is the box window's.
BoxFace lay_out_box_face(const std::string& title, const std::string& text);
