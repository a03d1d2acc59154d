// Reading pages back: printed text on both page kinds, cells in either colour order, cells
// that hold no glyph, colour counts, hashes and the PPM dump.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "headless.h"
#include "runtime.h"

using namespace headless;

namespace {

// Each call builds and runs a Scenario of its own, so a test can compare the last pages of two
// separate runs.
Page page_after(const std::function<void()>& drawing)
{
    return Scenario().run(drawing).last_page;
}

// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count. "Row two" padded to 80 gets 73 blanks.
std::string padded(const std::string& text, int width)
{
    return text + std::string(static_cast<size_t>(width) - text.size(), ' ');
}

TEST(PageReading, RowTextOfTheTextPage)
{
    const Page page = page_after([] {
        print_text("Hello, world", true);
        set_colours(14, 1);
        print_text("Row two", false);
    });

    EXPECT_EQ(row_text(page, 1), padded("Hello, world", 80));
    EXPECT_EQ(row_text(page, 2), padded("Row two", 80));
    EXPECT_EQ(cell_at(page, 2, 1), (Cell{'R', 14, 1}));
}

TEST(PageReading, RowTextOfTheGamePageAcrossAWrap)
{
    const Page page = page_after([] {
        set_screen_mode();
        print_text(repeat("A", 40) + "Bc9", true);
    });

    EXPECT_EQ(row_text(page, 1), repeat("A", 40));
    EXPECT_EQ(row_text(page, 2), padded("Bc9", 40));
    // 45 characters are 40 A's, a line end, the three of "Bc9" and another line end. Unlike
    // row_text, page_text drops the blanks at the end of a row.
    EXPECT_EQ(page_text(page).substr(0, 45), repeat("A", 40) + "\nBc9\n");
}

TEST(PageReading, CellsInEitherColourOrderAndCellsWithoutAGlyph)
{
    const Page page = page_after([] {
        set_screen_mode();
        set_colours(0, 15); // dark on light
        print_text("X", false);
        set_colours(15, 0);
        print_text("Y", false);
        // Columns are 8 pixels wide here, so x 9 lies in column 2, which spans x 8 to 15. With
        // three colours the cell is no longer a glyph on a background and reads as '?'.
        plot_pixel(9, 3, 4); // a third colour in the Y's cell
        set_colours(4, 4);
        print_text("Z", false); // one colour: shows nothing
    });

    EXPECT_EQ(cell_at(page, 1, 1), (Cell{'X', 0, 15}));
    EXPECT_EQ(cell_at(page, 1, 2).ch, '?');
    EXPECT_EQ(cell_at(page, 1, 3), (Cell{' ', 4, 4}));
    EXPECT_EQ(cell_at(page, 0, 1).ch, '?');  // outside the page
    EXPECT_EQ(cell_at(page, 1, 41).ch, '?');
}

TEST(PageReading, ColourCountsAndHashes)
{
    const Page black = page_after([] { set_screen_mode(); });
    const Page dotted = page_after([] {
        set_screen_mode();
        plot_pixel(5, 5, 4);
    });

    EXPECT_EQ(count_colour(black, 0), 320 * 200);
    EXPECT_EQ(count_colour(dotted, 4), 1);
    EXPECT_EQ(count_colour(dotted, 4, 0, 0, 4, 4), 0);
    // Both corners belong to the area: ending at (5,5) it takes in the dot, ending at (4,4) it
    // misses it. The part outside the page adds nothing.
    EXPECT_EQ(count_colour(dotted, 4, -10, -10, 5, 5), 1);
    EXPECT_EQ(page_hash(black), page_hash(page_after([] { set_screen_mode(); })));
    EXPECT_NE(page_hash(black), page_hash(dotted));
    EXPECT_NE(page_hash(black), page_hash(page_after([] {}))); // black too, but 640 x 400
}

TEST(PageReading, PpmDumpUsesThePalette)
{
    const Page page = page_after([] {
        set_screen_mode();
        plot_pixel(0, 0, 4);
    });
    // This scenario is never run; it only lends its folder for the file.
    const Scenario scratch;
    const std::filesystem::path file = scratch.folder() / "page.ppm";
    save_ppm(page, file);

    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string header = "P6\n320 200\n255\n";
    ASSERT_EQ(bytes.size(), header.size() + 3 * 320 * 200);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    const uint32_t red = vga_palette()[4];
    EXPECT_EQ(static_cast<uint8_t>(bytes[header.size()]), red >> 16);
    EXPECT_EQ(static_cast<uint8_t>(bytes[header.size() + 1]), (red >> 8) & 0xff);
    // Three bytes per pixel put offset 3 at the red byte of pixel (1,0), which is still background
    // colour 0.
    EXPECT_EQ(static_cast<uint8_t>(bytes[header.size() + 3]), vga_palette()[0] >> 16);
}

} // namespace
