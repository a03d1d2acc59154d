// The VGA default palette, built from its 6-bit DAC levels as the adapter's BIOS sets them,
// and the conversion of a program's colour number to an index into it.
#include <algorithm>
#include <cmath>

#include "internal.h"

namespace {

struct Level {
    uint8_t r, g, b;
};

// 0-15: the EGA colours; 16-31: the greys.
constexpr Level ega_colours[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
constexpr uint8_t grey_levels[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// 32-247: nine rings of 24 hues, three intensities (the brightest level of a ring) times
// three saturations (its darkest level).
struct Ring {
    uint8_t brightest, darkest;
};
constexpr Ring rings[9] = {
    {63, 0}, {63, 31}, {63, 45}, {28, 0}, {28, 14}, {28, 20}, {16, 0}, {16, 8}, {16, 11},
};
constexpr int hues_per_ring = 24;

// How far, in quarters, the red channel stands between the ring's darkest and brightest level
// at hue h: up over hues 0-4 (blue to magenta), full to 12, down to 16, off for the rest.
// Green and blue follow the same wave 8 and 16 hues later.
int red_quarters(int hue) { return std::clamp(std::min(hue, 16 - hue), 0, 4); }

uint8_t ring_level(const Ring& ring, int quarters)
{
    return static_cast<uint8_t>(ring.darkest + ((ring.brightest - ring.darkest) * quarters + 1) / 4);
}

Level ring_colour(const Ring& ring, int hue)
{
    return {ring_level(ring, red_quarters(hue)),
            ring_level(ring, red_quarters((hue + hues_per_ring - 8) % hues_per_ring)),
            ring_level(ring, red_quarters((hue + hues_per_ring - 16) % hues_per_ring))};
}

// A 6-bit DAC level to 8 bits by repeating its top bits, so that 63 is 255.
uint32_t to_8_bits(uint8_t level) { return static_cast<uint32_t>(level << 2 | level >> 4); }

uint32_t to_rgb(Level level)
{
    return to_8_bits(level.r) << 16 | to_8_bits(level.g) << 8 | to_8_bits(level.b);
}

std::array<uint32_t, 256> build_palette()
{
    std::array<uint32_t, 256> palette{}; // 248-255 stay black
    size_t index = 0;
    for (const Level& colour : ega_colours) palette[index++] = to_rgb(colour);
    for (const uint8_t grey : grey_levels) palette[index++] = to_rgb({grey, grey, grey});
    for (const Ring& ring : rings)
        for (int hue = 0; hue < hues_per_ring; ++hue) palette[index++] = to_rgb(ring_colour(ring, hue));
    return palette;
}

} // namespace

const std::array<uint32_t, 256>& vga_palette()
{
    static const std::array<uint32_t, 256> palette = build_palette();
    return palette;
}

uint8_t colour_index(float colour)
{
    const double whole = std::round(static_cast<double>(colour));
    if (!std::isfinite(whole)) return 0;
    const double index = std::fmod(whole, 256.0);
    return static_cast<uint8_t>(index < 0 ? index + 256.0 : index);
}
