// The page and the text flow over it: a cursor of rows and columns, a pending wrap when a row
// is full, and a text view of rows 1-24 that scrolls up when a new row falls below it.
#include <algorithm>
#include <cstring>

#include "internal.h"

namespace {

constexpr int cell_width = 8;
constexpr int text_view_rows = 24;

Page page;
TextCursor cursor{1, 1, false};
uint8_t foreground = 7;
uint8_t background = 0;

// A black page of the given size with cells of 8 x cell_height pixels.
void configure_page(int width, int height, int cell_height)
{
    page.width = width;
    page.height = height;
    page.cell_height = cell_height;
    page.columns = width / cell_width;
    page.rows = height / cell_height;
    page.pixels.fill(0);
}

uint8_t* pixel_row(int y) { return page.pixels.data() + static_cast<size_t>(y) * page.width; }

void paint_cell(int row, int column, unsigned char ch)
{
    const uint8_t* glyph = glyph_rows(page.cell_height, ch);
    const int left = (column - 1) * cell_width;
    const int top = (row - 1) * page.cell_height;
    for (int y = 0; y < page.cell_height; ++y) {
        uint8_t* pixels = pixel_row(top + y) + left;
        for (int x = 0; x < cell_width; ++x)
            pixels[x] = (glyph[y] & (0x80 >> x)) ? foreground : background;
    }
}

// Rows 2-24 move up one text row; row 24 becomes background. Row 25 stays as it is.
void scroll_text_view()
{
    const size_t row_bytes = static_cast<size_t>(page.width) * page.cell_height;
    uint8_t* view = pixel_row(0);
    std::memmove(view, view + row_bytes, row_bytes * (text_view_rows - 1));
    std::fill_n(view + row_bytes * (text_view_rows - 1), row_bytes, background);
}

} // namespace

Page& mutable_page() { return page; }

const Page& current_page() { return page; }

TextCursor text_cursor() { return cursor; }

void end_text_row()
{
    cursor.column = 1;
    cursor.wrap_pending = false;
    if (cursor.row < text_view_rows)
        ++cursor.row;
    else
        scroll_text_view();
}

void put_character(unsigned char ch)
{
    if (cursor.wrap_pending) end_text_row();
    paint_cell(cursor.row, cursor.column, ch);
    if (cursor.column == page.columns)
        cursor.wrap_pending = true;
    else
        ++cursor.column;
}

void erase_character_before_cursor()
{
    if (cursor.wrap_pending) {
        cursor.wrap_pending = false;
    } else if (cursor.column > 1) {
        --cursor.column;
    } else if (cursor.row > 1) {
        --cursor.row;
        cursor.column = page.columns;
    } else {
        return; // its row has scrolled out of the view
    }
    paint_cell(cursor.row, cursor.column, ' ');
}

void reset_text()
{
    configure_page(640, 400, 16);
    cursor = {1, 1, false};
    foreground = 7;
    background = 0;
    reset_graphics_pen(foreground);
}

void set_screen_mode(SourceLine at)
{
    run_step(at, [] {
        configure_page(320, 200, 8);
        cursor = {1, 1, false};
        foreground = 15;
        background = 0;
        reset_graphics_pen(foreground);
    });
}

void set_colours(float foreground_colour, float background_colour, SourceLine at)
{
    run_step(at, [&] {
        foreground = colour_index(foreground_colour);
        background = colour_index(background_colour);
    });
}

void clear_screen(SourceLine at)
{
    run_step(at, [] {
        std::fill_n(page.pixels.begin(), page.width * page.height, background);
        cursor.row = 1;
        cursor.column = 1;
        centre_last_point();
    });
}

void wrap_before_item(const std::string& item, SourceLine at)
{
    run_step(at, [&] {
        const auto room_left = static_cast<size_t>(page.columns - cursor.column + 1);
        const bool runs_past_row = item.size() > room_left;
        if (cursor.column != 1 && !cursor.wrap_pending && runs_past_row) end_text_row();
    });
}

void print_text(const std::string& text, bool line_end, SourceLine at)
{
    run_step(at, [&] {
        for (const char ch : text) put_character(static_cast<unsigned char>(ch));
        if (line_end) end_text_row();
    });
}
