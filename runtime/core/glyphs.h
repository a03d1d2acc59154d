// The IBM PC character set in both cell sizes: 256 glyphs of 16 (or 8) rows of 8 pixels, the
// most significant bit leftmost. The tables are generated at build time from the console fonts.
#pragma once

#include <array>
#include <cstdint>

extern const std::array<uint8_t, 256 * 16> glyphs_8x16;
extern const std::array<uint8_t, 256 * 8> glyphs_8x8;
