// Lines, pixels, circles and pen paths on the page, clipped to it, from whole-pixel end points.
//
// Coordinates are held in 64 bits and clamped to +-2^30 so that any float, NaN included, gives
// a defined pixel and every product of the line stepping fits; the stepping itself is bounded
// to the page, so a line a billion pixels long costs no more than one across the page.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "internal.h"

namespace {

constexpr int64_t coordinate_limit = int64_t{1} << 30;

struct Point {
    int64_t x;
    int64_t y;
};

Point last_point{0, 0};
uint8_t last_colour = 0;

int64_t clamp_coordinate(int64_t v) { return std::clamp(v, -coordinate_limit, coordinate_limit); }

// Rounded half away from zero; NaN counts as far off the page.
int64_t to_pixel(float v)
{
    const double d = v;
    if (!(d > -static_cast<double>(coordinate_limit))) return -coordinate_limit;
    if (d > static_cast<double>(coordinate_limit)) return coordinate_limit;
    return static_cast<int64_t>(std::round(d));
}

Point to_point(float x, float y) { return {to_pixel(x), to_pixel(y)}; }

void plot(int64_t x, int64_t y, uint8_t colour)
{
    Page& page = mutable_page();
    if (x >= 0 && x < page.width && y >= 0 && y < page.height)
        page.pixels[static_cast<size_t>(y) * page.width + static_cast<size_t>(x)] = colour;
}

// numerator / denominator (denominator > 0), rounded half away from zero.
int64_t rounded_quotient(int64_t numerator, int64_t denominator)
{
    const int64_t magnitude = std::llabs(numerator);
    int64_t quotient = magnitude / denominator;
    if (2 * (magnitude % denominator) >= denominator) ++quotient;
    return numerator < 0 ? -quotient : quotient;
}

struct StepRange {
    int64_t first;
    int64_t last;
};

// The steps of a line (0 to `steps` from `start` in `direction`) whose major coordinate lies on
// the page: only they can plot anything.
StepRange steps_on_page(int64_t start, int64_t direction, int64_t steps, int64_t last_on_page)
{
    if (direction > 0) return {std::max<int64_t>(0, -start), std::min(steps, last_on_page - start)};
    return {std::max<int64_t>(0, start - last_on_page), std::min(steps, start)};
}

// One pixel per step along the longer axis (the vertical one on a tie), both ends included.
// The other coordinate moves on by the slope and is rounded half away from zero as a whole,
// so a line gives the same pixels whichever end it is drawn from.
void draw_segment(Point from, Point to, uint8_t colour)
{
    const bool x_major = std::llabs(to.x - from.x) > std::llabs(to.y - from.y);
    const int64_t major_start = x_major ? from.x : from.y;
    const int64_t minor_start = x_major ? from.y : from.x;
    const int64_t major_delta = (x_major ? to.x : to.y) - major_start;
    const int64_t minor_delta = (x_major ? to.y : to.x) - minor_start;
    const int64_t steps = std::llabs(major_delta);
    const int64_t slope_denominator = std::max<int64_t>(steps, 1);
    const int64_t direction = major_delta < 0 ? -1 : 1;
    const Page& page = current_page();
    const StepRange range = steps_on_page(major_start, direction, steps,
                                          (x_major ? page.width : page.height) - 1);
    for (int64_t step = range.first; step <= range.last; ++step) {
        const int64_t major = major_start + direction * step;
        const int64_t minor = rounded_quotient(
            minor_start * slope_denominator + step * minor_delta, slope_denominator);
        if (x_major)
            plot(major, minor, colour);
        else
            plot(minor, major, colour);
    }
}

// Half the ellipse's chord at `offset` from the centre along the other axis.
int64_t half_chord(int64_t radius, int64_t other_radius, int64_t offset)
{
    if (other_radius == 0) return radius;
    const double t = static_cast<double>(offset) / static_cast<double>(other_radius);
    return std::llround(static_cast<double>(radius) * std::sqrt(std::max(0.0, 1.0 - t * t)));
}

// Sampled once per column and once per row, so that the steep parts get a pixel in every row
// and the flat parts one in every column: closed, without gaps, mirror-symmetric.
void draw_ellipse(Point centre, int64_t x_radius, int64_t y_radius, uint8_t colour)
{
    const Page& page = current_page();
    const int64_t left = std::max<int64_t>(centre.x - x_radius, 0);
    const int64_t right = std::min<int64_t>(centre.x + x_radius, page.width - 1);
    for (int64_t x = left; x <= right; ++x) {
        const int64_t dy = half_chord(y_radius, x_radius, x - centre.x);
        plot(x, centre.y - dy, colour);
        plot(x, centre.y + dy, colour);
    }
    const int64_t top = std::max<int64_t>(centre.y - y_radius, 0);
    const int64_t bottom = std::min<int64_t>(centre.y + y_radius, page.height - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        const int64_t dx = half_chord(x_radius, y_radius, y - centre.y);
        plot(centre.x - dx, y, colour);
        plot(centre.x + dx, y, colour);
    }
}

struct PenMove {
    char command;
    int dx;
    int dy;
};

constexpr PenMove pen_moves[] = {
    {'U', 0, -1}, {'D', 0, 1},  {'L', -1, 0}, {'R', 1, 0},
    {'E', 1, -1}, {'F', 1, 1},  {'G', -1, 1}, {'H', -1, -1},
};

const PenMove* pen_move_for(char command)
{
    const char upper = (command >= 'a' && command <= 'z') ? static_cast<char>(command - 'a' + 'A')
                                                          : command;
    for (const PenMove& move : pen_moves)
        if (move.command == upper) return &move;
    return nullptr;
}

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// The count after a command (1 when there is none), read from `path` at `pos`. Counts beyond
// the coordinate range all mean the same, so the number stops growing there.
int64_t read_count(const std::string& path, size_t& pos)
{
    while (pos < path.size() && path[pos] == ' ') ++pos;
    if (pos >= path.size() || !is_digit(path[pos])) return 1;
    int64_t count = 0;
    for (; pos < path.size() && is_digit(path[pos]); ++pos)
        count = std::min(count * 10 + (path[pos] - '0'), 2 * coordinate_limit);
    return count;
}

} // namespace

void centre_last_point()
{
    const Page& page = current_page();
    last_point = {page.width / 2, page.height / 2};
}

void reset_graphics_pen(uint8_t colour)
{
    centre_last_point();
    last_colour = colour;
}

void draw_line(float x1, float y1, float x2, float y2, float colour, SourceLine at)
{
    run_step(at, [&] {
        last_colour = colour_index(colour);
        last_point = to_point(x2, y2);
        draw_segment(to_point(x1, y1), last_point, last_colour);
    });
}

void plot_pixel(float x, float y, float colour, SourceLine at)
{
    run_step(at, [&] {
        last_colour = colour_index(colour);
        last_point = to_point(x, y);
        plot(last_point.x, last_point.y, last_colour);
    });
}

void draw_circle(float x, float y, float radius, float colour, SourceLine at)
{
    run_step(at, [&] {
        last_colour = colour_index(colour);
        last_point = to_point(x, y);
        const float magnitude = std::fabs(radius);
        draw_ellipse(last_point, to_pixel(magnitude), to_pixel(magnitude * 5.0f / 6.0f),
                     last_colour);
    });
}

void turtle_draw(const std::string& path, SourceLine at)
{
    run_step(at, [&] {
        size_t pos = 0;
        while (pos < path.size()) {
            const PenMove* move = pen_move_for(path[pos++]);
            if (!move) continue;
            const int64_t count = read_count(path, pos);
            const Point end{clamp_coordinate(last_point.x + move->dx * count),
                            clamp_coordinate(last_point.y + move->dy * count)};
            draw_segment(last_point, end, last_colour);
            last_point = end;
        }
    });
}
