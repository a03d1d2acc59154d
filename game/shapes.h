// Item and weapon shapes are runs of draw_line calls in one colour, listed as segments
// relative to an anchor and drawn in list order.
#pragma once

#include <initializer_list>

#include "runtime.h"

struct Segment {
    float x1, y1, x2, y2;
};

inline void draw_shape(std::initializer_list<Segment> segments, float colour, float anchor_x = 0,
                       float anchor_y = 0)
{
    for (const Segment& line : segments)
        draw_line(anchor_x + line.x1, anchor_y + line.y1, anchor_x + line.x2, anchor_y + line.y2,
                  colour);
}
