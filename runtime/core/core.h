// The deterministic core's state, as the hosts and the tests see it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int max_page_width = 640;
constexpr int max_page_height = 400;

// The page: palette indices, row by row, width x height of the max_page_* buffer in use.
// 640 x 400 with 80 x 25 cells of 8 x 16 at start; 320 x 200 with 40 x 25 cells of 8 x 8
// after set_screen_mode.
struct Page {
    int width = 640;
    int height = 400;
    int cell_height = 16;
    int columns = 80;
    int rows = 25;
    std::array<uint8_t, max_page_width * max_page_height> pixels{};

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

const Page& current_page();

// Where the next character goes: row and column from 1, and whether the row is full so that
// the next character or line end starts a new row.
struct TextCursor {
    int row;
    int column;
    bool wrap_pending;
};

TextCursor text_cursor();

// Is automatic presentation on?
bool auto_presentation();

// The VGA default palette as 0xRRGGBB.
const std::array<uint32_t, 256>& vga_palette();

// The IBM PC character set: the glyph of a character as cell_height (8 or 16) rows of 8 pixels,
// the most significant bit leftmost.
const uint8_t* glyph_rows(int cell_height, unsigned char ch);

// Back to the state at program start: text page, automatic presentation on, the generator's
// first state, no file open, no pending error, empty key queue. Tests call it between runs.
void core_reset();

// Closes every open file (the program's end).
void close_all_files();
