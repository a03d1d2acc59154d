/*
 * Checks how printed text moves over the page: cursor steps, wrapping, line ends and scrolling.
 * Filling the last column leaves the cursor there with a wrap pending, and the new row begins only
 * with the next character or line end. The tests print, then compare the cursor and the characters
 * recognised in the pixels. Text scrolls within rows 1 to 24 of the game page, while row 25 stays
 * put. The last two tests check the palette and the glyphs without a fixture.
 */
#include "page_probe.h"
#include "runtime.h"
#include "stub_host.h"

namespace {

constexpr uint8_t white = 15;
constexpr uint8_t grey = 7;

// The flag is needed because column 40 alone does not tell a filled row from a cursor standing
// before its last cell.
void expect_cursor(int row, int column, bool wrap_pending)
{
    const TextCursor cursor = text_cursor();
    EXPECT_EQ(cursor.row, row);
    EXPECT_EQ(cursor.column, column);
    EXPECT_EQ(cursor.wrap_pending, wrap_pending);
}

// Prints an item as the programs do: wrap_before_item, then the text without a line end.
void print_item(const std::string& item)
{
    wrap_before_item(item);
    print_text(item, false);
}

using TextPage = CoreTest; // the 80 x 25 page of 8 x 16 cells, 7 on 0

class GamePage : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        set_screen_mode(); // 40 x 25 cells of 8 x 8, 15 on 0
    }
};

TEST_F(TextPage, StartsAsEightyColumnsOfEightBySixteen)
{
    const Page& page = current_page();
    EXPECT_EQ(page.width, 640);
    EXPECT_EQ(page.height, 400);
    EXPECT_EQ(page.columns, 80);
    EXPECT_EQ(page.cell_height, 16);
    print_text("Score Rankings", true);
    EXPECT_EQ(text_in_row(1, grey), "Score Rankings");
    expect_cursor(2, 1, false);
}

TEST_F(TextPage, RowOfEightyLeavesAPendingWrap)
{
    // Eighty characters from column 1 fit exactly, so wrap_before_item stays put and the column
    // remains 80, not 81. The colon then opens row 2.
    print_item(std::string(80, 'N'));
    expect_cursor(1, 80, true);
    print_item(":");
    EXPECT_EQ(text_in_row(2, grey), ":");
}

TEST_F(GamePage, CharactersFillTheirWholeCell)
{
    // Colours other than the mode's 15 on 0 show that the unlit pixels of a cell are painted too.
    set_colours(14, 4);
    print_text("A", false);
    const Page& page = current_page();
    const uint8_t* glyph = glyph_rows(8, 'A');
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(page.at(x, y), (glyph[y] & (0x80 >> x)) ? 14 : 4) << x << "," << y;
    EXPECT_EQ(page.at(8, 0), 0); // the next cell is untouched
}

TEST_F(GamePage, PendingWrapWaitsForTheNextItem)
{
    print_text(std::string(40, 'x'), false);
    expect_cursor(1, 40, true);
    print_text("", false); // an empty item changes nothing
    expect_cursor(1, 40, true);
    print_text("C", false);
    EXPECT_EQ(text_in_row(2, white), "C");
    expect_cursor(2, 2, false);
}

TEST_F(GamePage, LineEndMakesExactlyOneNewRowAlsoWhenAWrapIsPending)
{
    // The line end uses up the pending wrap, so the cursor reaches row 2 and not row 3.
    print_text(std::string(40, 'x'), true);
    expect_cursor(2, 1, false);
    print_text("", true);
    expect_cursor(3, 1, false);
}

TEST_F(GamePage, LongItemGoesOnInTheNextRow)
{
    // Forty of the 45 characters fill row 1 and five go on in row 2, leaving the cursor in column
    // 6.
    print_text(std::string(40, 'a') + "bcdef", false);
    EXPECT_EQ(text_in_row(1, white), std::string(40, 'a'));
    EXPECT_EQ(text_in_row(2, white), "bcdef");
    expect_cursor(2, 6, false);
}

struct WrapCase {
    const char* name;
    int column_before;
    size_t item_length;
    bool new_row;
};

class WrapBeforeItem : public GamePage, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapBeforeItem, StartsANewRowOnlyWhenTheItemWouldRunPastTheRow)
{
    // One dash fewer than the column puts the cursor there. From column 38 an item of 3 ends in
    // column 40 and stays, while one of 4 would need column 41 and moves down.
    print_text(std::string(static_cast<size_t>(GetParam().column_before - 1), '-'), false);
    wrap_before_item(std::string(GetParam().item_length, 'i'));
    if (GetParam().new_row)
        expect_cursor(2, 1, false);
    else
        expect_cursor(1, GetParam().column_before, false);
}

// In column one even 45 characters stay, since a new row would offer no more room.
INSTANTIATE_TEST_SUITE_P(Cases, WrapBeforeItem,
                         ::testing::Values(WrapCase{"EndsInTheLastColumn", 38, 3, false},
                                           WrapCase{"RunsOnePast", 38, 4, true},
                                           WrapCase{"EmptyItem", 40, 0, false},
                                           WrapCase{"ColumnOneNeverWraps", 1, 45, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePage, WrapBeforeItemLeavesAPendingWrapAlone)
{
    print_text(std::string(40, 'x'), false);
    // The new row is left to the next print. Starting it here would give row 2, column 1 and no
    // pending wrap.
    wrap_before_item("long item");
    expect_cursor(1, 40, true);
}

TEST_F(GamePage, ScrollingPastRow24MovesTheTextViewWithItsPixels)
{
    set_colours(15, 4);
    plot_pixel(3, 8 * 24 + 2, 9); // in row 25, outside the text view
    // At y 33 this pixel should move up one cell to y 25, which shows that the scroll copies
    // pixels over the full width and does not reprint characters.
    plot_pixel(300, 8 * 4 + 1, 9); // in row 5, right of the text
    // The twenty-fourth line end passes row 24 and scrolls once: L1 is lost, L2 moves to row 1 and
    // row 24 is left empty.
    for (int line = 1; line <= 24; ++line) print_text("L" + std::to_string(line), true);
    expect_cursor(24, 1, false);
    EXPECT_EQ(text_in_row(1, white), "L2");
    EXPECT_EQ(text_in_row(23, white), "L24");
    const Page& page = current_page();
    EXPECT_EQ(page.at(300, 8 * 3 + 1), 9);
    EXPECT_EQ(page.at(3, 8 * 24 + 2), 9);
    // The freed row takes the current background, 4, across the whole width.
    for (int x = 0; x < 320; ++x) EXPECT_EQ(page.at(x, 8 * 23 + 4), 4) << x;
}

TEST_F(GamePage, WrapPastTheLastRowScrollsToo)
{
    // Twenty-three line ends lead to row 24. Forty letters fill it, and the last one scrolls them
    // to row 23 before it is painted.
    for (int line = 1; line <= 23; ++line) print_text("", true);
    print_text(std::string(41, 'w'), false);
    EXPECT_EQ(text_in_row(23, white), std::string(40, 'w'));
    EXPECT_EQ(text_in_row(24, white), "w");
}

TEST_F(GamePage, ClearScreenKeepsAPendingWrap)
{
    set_colours(15, 11);
    print_text(std::string(40, 'x'), false);
    clear_screen();
    // The cursor goes home but the wrap survives, so the X below lands in row 2 although the page
    // is empty.
    expect_cursor(1, 1, true);
    // The count covers the whole page, so clearing includes row 25.
    EXPECT_EQ(pixels_of_colour(11).size(), 320u * 200u);
    print_text("X", false);
    EXPECT_EQ(text_in_row(1, white), "");
    EXPECT_EQ(text_in_row(2, white), "X");
}

TEST_F(GamePage, ScreenModeResetsTheFlow)
{
    // Leaves the cursor in row 2, column 11, with pixels in both rows for the mode change to
    // remove.
    print_text(std::string(50, 'x'), false);
    set_screen_mode();
    expect_cursor(1, 1, false);
    EXPECT_EQ(pixels_of_colour(0).size(), 320u * 200u);
}

TEST_F(GamePage, NumberItemsFollowEachOther)
{
    print_item("Ann");
    print_item(":");
    // This item takes columns 5 to 10, a blank on each side of the digits. The last blank moves
    // the cursor to 11 but is dropped from the text read back.
    print_item(number_item(1500));
    EXPECT_EQ(text_in_row(1, white), "Ann: 1500");
    expect_cursor(1, 11, false);
}

// Known entries of the VGA default palette, with 6-bit levels widened by bit repetition.
TEST(Palette, IsTheVgaDefault)
{
    const auto& palette = vga_palette();
    // Widening puts the top two bits of a level below its six: level 28, binary 011100, becomes
    // 01110001, or 0x71.
    const std::pair<int, uint32_t> known[] = {
        {0, 0x000000},   {6, 0xAA5500},   {11, 0x55FFFF},  {15, 0xFFFFFF},  {16, 0x000000},
        {24, 0x717171},  {31, 0xFFFFFF},  {32, 0x0000FF},  {35, 0xBE00FF},  {40, 0xFF0000},
        {44, 0xFFFF00},  {49, 0x00FF41},  {53, 0x00BEFF},  {67, 0xFFDF7D},  {115, 0x715500},
        {120, 0x007100}, {186, 0x412000}, {187, 0x413000}, {247, 0x2C3041}, {248, 0x000000},
    };
    for (const auto& [index, rgb] : known) EXPECT_EQ(palette[static_cast<size_t>(index)], rgb) << index;
}

TEST(Glyphs, AreThePcCharacterSetInBothSizes)
{
    for (const int height : {8, 16}) {
        const uint8_t* blank = glyph_rows(height, ' ');
        const uint8_t* block = glyph_rows(height, 0xDB);
        for (int row = 0; row < height; ++row) {
            // Checking every row at both heights would catch a lookup that steps by the wrong
            // glyph size.
            EXPECT_EQ(blank[row], 0) << height;
            EXPECT_EQ(block[row], 0xFF) << height;
        }
    }
    // Code page 437's cent sign, not code page 865's o with stroke: upright strokes on top and
    // at the bottom.
    const uint8_t* cent = glyph_rows(8, 0x9B);
    // 0x18 lights the two middle pixels of the row.
    EXPECT_EQ(cent[0], 0x18);
    EXPECT_EQ(cent[7], 0x18);
}

} // namespace
