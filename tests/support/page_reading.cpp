// Reading the page back: text cells matched against the core's own glyphs, colour counts,
// hashes and pictures.
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <unordered_map>

#include "headless.h"

namespace headless {

namespace {

constexpr int cell_width = 8;

// Which character a cell's lit pixels show, one bit per pixel as glyph_rows has them.
using GlyphBits = std::string;
using GlyphTable = std::unordered_map<GlyphBits, unsigned char>;

bool is_printable_ascii(int ch) { return ch >= 32 && ch <= 126; }

// Where glyphs coincide (blank, space and 255) the printable character is the one meant.
GlyphTable make_glyph_table(int cell_height)
{
    GlyphTable table;
    const auto add = [&](int ch) {
        const uint8_t* rows = glyph_rows(cell_height, static_cast<unsigned char>(ch));
        table.emplace(GlyphBits(rows, rows + cell_height), static_cast<unsigned char>(ch));
    };
    for (int ch = 0; ch < 256; ++ch)
        if (is_printable_ascii(ch)) add(ch);
    for (int ch = 0; ch < 256; ++ch)
        if (!is_printable_ascii(ch)) add(ch);
    return table;
}

const GlyphTable& glyph_table(int cell_height)
{
    static std::map<int, GlyphTable> tables;
    auto found = tables.find(cell_height);
    if (found == tables.end()) found = tables.emplace(cell_height, make_glyph_table(cell_height)).first;
    return found->second;
}

// The cell read as the glyph that `lit` draws on `unlit`, if it is one.
std::optional<Cell> read_as(const Page& page, int left, int top, uint8_t lit, uint8_t unlit)
{
    GlyphBits bits(static_cast<size_t>(page.cell_height), '\0');
    for (int y = 0; y < page.cell_height; ++y)
        for (int x = 0; x < cell_width; ++x)
            if (page.at(left + x, top + y) == lit) bits[y] = static_cast<char>(bits[y] | (0x80 >> x));
    const GlyphTable& table = glyph_table(page.cell_height);
    const auto found = table.find(bits);
    if (found == table.end()) return std::nullopt;
    return Cell{static_cast<char>(found->second), lit, unlit};
}

// The cell's colours in order of appearance; a third one means it holds no glyph.
std::vector<uint8_t> colours_in_cell(const Page& page, int left, int top)
{
    std::vector<uint8_t> colours;
    for (int y = 0; y < page.cell_height; ++y)
        for (int x = 0; x < cell_width; ++x) {
            const uint8_t colour = page.at(left + x, top + y);
            if (std::find(colours.begin(), colours.end(), colour) != colours.end()) continue;
            colours.push_back(colour);
            if (colours.size() > 2) return colours;
        }
    return colours;
}

} // namespace

Cell cell_at(const Page& page, int row, int column)
{
    if (row < 1 || row > page.rows || column < 1 || column > page.columns) return {'?', 0, 0};
    const int left = (column - 1) * cell_width;
    const int top = (row - 1) * page.cell_height;
    const std::vector<uint8_t> colours = colours_in_cell(page, left, top);
    if (colours.size() == 1) return {' ', colours[0], colours[0]};
    if (colours.size() == 2) {
        // Either colour may be the glyph's; a reading as a printable character is the one meant.
        const std::optional<Cell> readings[] = {read_as(page, left, top, colours[1], colours[0]),
                                                read_as(page, left, top, colours[0], colours[1])};
        for (const std::optional<Cell>& reading : readings)
            if (reading && is_printable_ascii(static_cast<unsigned char>(reading->ch))) return *reading;
        for (const std::optional<Cell>& reading : readings)
            if (reading) return *reading;
    }
    return {'?', colours[1], colours[0]};
}

std::string row_text(const Page& page, int row)
{
    std::string text;
    for (int column = 1; column <= page.columns; ++column) text += cell_at(page, row, column).ch;
    return text;
}

std::string page_text(const Page& page)
{
    std::string text;
    for (int row = 1; row <= page.rows; ++row) {
        const std::string line = row_text(page, row);
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
}

int count_colour(const Page& page, uint8_t colour, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = std::max(y1, 0); y <= std::min(y2, page.height - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, page.width - 1); ++x)
            count += page.at(x, y) == colour;
    return count;
}

int count_colour(const Page& page, uint8_t colour)
{
    return count_colour(page, colour, 0, 0, page.width - 1, page.height - 1);
}

// FNV-1a over the size and the pixels in use.
uint64_t page_hash(const Page& page)
{
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const int size : {page.width, page.height})
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<uint8_t>(size >> shift));
    const auto in_use = static_cast<size_t>(page.width) * page.height;
    std::for_each(page.pixels.begin(), page.pixels.begin() + static_cast<std::ptrdiff_t>(in_use), mix);
    return hash;
}

void save_ppm(const Page& page, const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << page.width << " " << page.height << "\n255\n";
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const uint32_t rgb = vga_palette()[page.at(x, y)];
            for (const int shift : {16, 8, 0}) out.put(static_cast<char>((rgb >> shift) & 0xff));
        }
}

} // namespace headless
