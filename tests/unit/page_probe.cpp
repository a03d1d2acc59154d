/*
 * Reads the current page back from its pixels, either as the set of positions holding a colour or
 * as text. Text is recognised by comparing each cell with the font's glyphs, where a pixel counts
 * only as foreground or not, so the background may have any colour.
 */
#include "page_probe.h"

namespace {

bool cell_matches(const Page& page, int row, int column, unsigned char ch, uint8_t foreground)
{
    const uint8_t* glyph = glyph_rows(page.cell_height, ch);
    for (int y = 0; y < page.cell_height; ++y)
        for (int x = 0; x < 8; ++x) {
            // Bit 7 is the leftmost pixel of a glyph row.
            const bool lit = (glyph[y] & (0x80 >> x)) != 0;
            const uint8_t pixel = page.at((column - 1) * 8 + x, (row - 1) * page.cell_height + y);
            if (lit != (pixel == foreground)) return false;
        }
    return true;
}

char character_in_cell(const Page& page, int row, int column, uint8_t foreground)
{
    // Values from 256 to 287 wrap to codes 0 to 31, so these are tried last.
    for (int ch = 32; ch < 256 + 32; ++ch) // printable ones first: a blank cell is ' '
        if (cell_matches(page, row, column, static_cast<unsigned char>(ch % 256), foreground))
            return static_cast<char>(ch % 256);
    return '?';
}

} // namespace

Pixels pixels_of_colour(uint8_t colour)
{
    const Page& page = current_page();
    Pixels found;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.at(x, y) == colour) found.insert({x, y});
    return found;
}

std::string text_in_row(int row, uint8_t foreground)
{
    const Page& page = current_page();
    std::string text;
    for (int column = 1; column <= page.columns; ++column)
        text += character_in_cell(page, row, column, foreground);
    // In a blank row the search gives npos, and adding 1 wraps to 0, which erases everything.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
