/*
 * Checks lines, pen paths and circles by drawing on a black 320 x 200 page and comparing the
 * pixels found in one colour with the expected ones. Drawing switches to that page before each
 * test; Lines, PenPaths and Circles build on it and take their cases from tables. The drawing
 * calls share a last point and a last colour, which a pen path picks up from whatever was drawn
 * before it, so the order of calls inside a test matters. Circles are judged by their properties
 * instead of pixel lists, with is_closed_outline walking the curve from neighbour to neighbour.
 */
#include <algorithm>
#include <cmath>
#include <queue>

#include "page_probe.h"
#include "runtime.h"
#include "stub_host.h"

namespace {

// Differs from the black background, so a search for this colour finds only what the test drew.
// Tests with a second shape use ink + 1 to count it apart.
constexpr uint8_t ink = 9;

class Drawing : public CoreTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the screen mode is then set on the state it
        // prepares.
        CoreTest::SetUp();
        set_screen_mode(); // 320 x 200, black
    }
};

// --- Lines ---------------------------------------------------------------------------------

struct LineCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    float x1, y1, x2, y2;
    // A set ordered by x and then y, so the order in which a case lists its pixels does not
    // matter.
    Pixels expected;
};

class Lines : public Drawing, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, PlotOnePixelPerStepOfTheLongerAxis)
{
    const LineCase& line = GetParam();
    draw_line(line.x1, line.y1, line.x2, line.y2, ink);
    // Compares whole sets, so a stray pixel fails the test just as a missing one does.
    EXPECT_EQ(pixels_of_colour(ink), line.expected);
}

// From (20,20) into each octant; the minor coordinate is the exact point on the line rounded
// half away from zero, so on the page a half step always goes to the larger coordinate.
INSTANTIATE_TEST_SUITE_P(
    Octants, Lines,
    ::testing::Values(
        LineCase{"EastSouthEast", 20, 20, 24, 22, {{20, 20}, {21, 21}, {22, 21}, {23, 22}, {24, 22}}},
        LineCase{"SouthSouthEast", 20, 20, 22, 24, {{20, 20}, {21, 21}, {21, 22}, {22, 23}, {22, 24}}},
        LineCase{"SouthSouthWest", 20, 20, 18, 24, {{20, 20}, {20, 21}, {19, 22}, {19, 23}, {18, 24}}},
        LineCase{"WestSouthWest", 20, 20, 16, 22, {{20, 20}, {19, 21}, {18, 21}, {17, 22}, {16, 22}}},
        LineCase{"WestNorthWest", 20, 20, 16, 18, {{20, 20}, {19, 20}, {18, 19}, {17, 19}, {16, 18}}},
        LineCase{"NorthNorthWest", 20, 20, 18, 16, {{20, 20}, {20, 19}, {19, 18}, {19, 17}, {18, 16}}},
        LineCase{"NorthNorthEast", 20, 20, 22, 16, {{20, 20}, {21, 19}, {21, 18}, {22, 17}, {22, 16}}},
        LineCase{"EastNorthEast", 20, 20, 24, 18, {{20, 20}, {21, 20}, {22, 19}, {23, 19}, {24, 18}}},
        // Drawn backwards the same end points give the same pixels.
        LineCase{"Backwards", 24, 22, 20, 20, {{20, 20}, {21, 21}, {22, 21}, {23, 22}, {24, 22}}},
        LineCase{"BackwardsSteep", 18, 16, 20, 20, {{20, 20}, {20, 19}, {19, 18}, {19, 17}, {18, 16}}},
        // y -0.5 at x 1 rounds to row -1, off the page.
        LineCase{"NegativeHalfRoundsAwayFromZero", 0, -1, 2, 0, {{2, 0}}},
        LineCase{"Diagonal", 20, 20, 23, 23, {{20, 20}, {21, 21}, {22, 22}, {23, 23}}},
        LineCase{"SinglePoint", 5, 5, 5, 5, {{5, 5}}},
        LineCase{"EndPointsRoundedHalfAwayFromZero", 0.5f, 3.4f, 3.5f, 2.6f,
                 {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        LineCase{"ClippedAtTheEdges", -3, 199, 2, 199, {{0, 199}, {1, 199}, {2, 199}}},
        LineCase{"EntirelyOffThePage", -10, -10, -1, -5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, HugeAndNonFiniteLinesAreClippedCheaply)
{
    draw_line(-1e30f, 100, 1e30f, 100, ink);
    // One pixel for each of the 320 columns of row 100. The count is taken before the next line,
    // which uses the same colour and only has to return.
    EXPECT_EQ(pixels_of_colour(ink).size(), 320u);
    draw_line(NAN, 0, INFINITY, -INFINITY, ink);
    draw_line(0, -1e9f, 0, 1e9f, ink + 1);
    // Column 0 is crossed from top to bottom, one pixel in each of the 200 rows.
    EXPECT_EQ(pixels_of_colour(ink + 1).size(), 200u);
}

TEST_F(Drawing, SteepLineThroughThePageKeepsItsSlope)
{
    // Both ends lie off the page, so clipping must not shift the line. It rises two rows per
    // column, which makes y the longer axis and gives one pixel for each of the 200 rows.
    draw_line(-100, -200, 200, 400, ink); // x = -100 + (y + 200) / 2
    const Pixels drawn = pixels_of_colour(ink);
    EXPECT_EQ(drawn.size(), 200u);
    for (const auto& [x, y] : drawn) {
        // Row 0 gives x 0, row 1 gives 0.5, rounded to 1, and row 199 gives 99.5, rounded to 100.
        const double exact = -100 + (y + 200) / 2.0;
        EXPECT_EQ(x, static_cast<int>(std::round(exact))) << "row " << y;
    }
}

TEST_F(Drawing, ColoursAreTheNearestWholeIndexModulo256)
{
    // 265.4 rounds to 265, and 265 - 256 is 9. Below zero the index wraps the other way, so -1
    // becomes 255; the half in 2.5 goes up to 3, and NaN counts as 0.
    plot_pixel(1, 1, 256 + 9.4f);
    plot_pixel(2, 1, -1);
    plot_pixel(3, 1, 2.5f);
    plot_pixel(4, 1, NAN);
    const Page& page = current_page();
    EXPECT_EQ(page.at(1, 1), 9);
    EXPECT_EQ(page.at(2, 1), 255);
    EXPECT_EQ(page.at(3, 1), 3);
    EXPECT_EQ(page.at(4, 1), 0);
}

// --- Pen paths -----------------------------------------------------------------------------

struct PenCase {
    const char* path;
    Pixels expected;
};

class PenPaths : public Drawing, public ::testing::WithParamInterface<PenCase> {};

TEST_P(PenPaths, StepFromTheLastPointInTheLastColour)
{
    // Sets both things the path depends on: its starting point (50,50) and its colour. This pixel
    // is therefore the first one in each expected set.
    plot_pixel(50, 50, ink);
    turtle_draw(GetParam().path);
    EXPECT_EQ(pixels_of_colour(ink), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PenPaths,
    ::testing::Values(PenCase{"U2", {{50, 50}, {50, 49}, {50, 48}}},
                      PenCase{"D2", {{50, 50}, {50, 51}, {50, 52}}},
                      PenCase{"L2", {{50, 50}, {49, 50}, {48, 50}}},
                      PenCase{"R2", {{50, 50}, {51, 50}, {52, 50}}},
                      PenCase{"E2", {{50, 50}, {51, 49}, {52, 48}}},
                      PenCase{"F2", {{50, 50}, {51, 51}, {52, 52}}},
                      PenCase{"G2", {{50, 50}, {49, 51}, {48, 52}}},
                      PenCase{"H2", {{50, 50}, {49, 49}, {48, 48}}},
                      PenCase{"R", {{50, 50}, {51, 50}}},                   // count 1
                      PenCase{"r1 d1", {{50, 50}, {51, 50}, {51, 51}}},     // case, blanks
                      PenCase{"R1X?D1", {{50, 50}, {51, 50}, {51, 51}}},    // unknown skipped
                      PenCase{"R12", {{50, 50}, {51, 50}, {52, 50}, {53, 50}, {54, 50}, {55, 50},
                                      {56, 50}, {57, 50}, {58, 50}, {59, 50}, {60, 50}, {61, 50},
                                      {62, 50}}}));

TEST_F(Drawing, PenPathDrawsTheGamesStar)
{
    plot_pixel(100, 100, ink);
    turtle_draw("R6E6F6R6G6F3H6G6E3H6");
    const Pixels drawn = pixels_of_colour(ink);
    // The path's corners in order, one after each move. E6 from (106,100) goes six right and six
    // up to (112,94), for example, and the last move, H6 from (112,106), returns to (106,100).
    for (const Pixel& corner : {Pixel{106, 100}, Pixel{112, 94}, Pixel{118, 100}, Pixel{124, 100},
                               Pixel{118, 106}, Pixel{121, 109}, Pixel{115, 103}, Pixel{109, 109},
                               Pixel{112, 106}})
        EXPECT_TRUE(drawn.count(corner)) << corner.first << "," << corner.second;
    // The extremes in x show that no move overshoots: the path starts at its leftmost column, 100,
    // and R6 from (118,100) reaches the rightmost, 124.
    const auto [left, right] = std::minmax_element(
        drawn.begin(), drawn.end(), [](Pixel a, Pixel b) { return a.first < b.first; });
    EXPECT_EQ(left->first, 100);
    EXPECT_EQ(right->first, 124);

    turtle_draw("D1"); // from the path's end, (106,100)
    EXPECT_EQ(current_page().at(106, 101), ink);
}

TEST_F(Drawing, LastPointAndColourCarryOverToPenPaths)
{
    // A line leaves its second end point as the last point, so R1 goes from (30,40) to (31,40).
    draw_line(10, 10, 30, 40, 12);
    turtle_draw("R1");
    EXPECT_EQ(current_page().at(31, 40), 12);

    draw_line(40, -0.5f, 60, -0.5f, 13); // y -0.5 is row -1, off the page
    // Two steps down from row -1 end in row 1. A pen that started from the unrounded -0.5 would
    // reach 1.5 and mark row 2, which the second check rules out.
    turtle_draw("D2");
    EXPECT_EQ(current_page().at(60, 1), 13);
    EXPECT_NE(current_page().at(60, 2), 13);

    draw_circle(200, 100, 20, 14);
    // A count of zero marks the last point without moving, which shows here that a circle leaves
    // its centre behind and not a point on its outline.
    turtle_draw("R0");
    EXPECT_EQ(current_page().at(200, 100), 14);

    // Clearing moves the last point to the middle of the page, (160,100), but keeps the colour of
    // the circle.
    clear_screen();
    turtle_draw("R0");
    EXPECT_EQ(current_page().at(160, 100), 14);
}

TEST_F(Drawing, HugePenCountsStayCheap)
{
    plot_pixel(0, 0, ink);
    // The first count has more digits than a 64-bit integer can hold. The move right covers row 0,
    // and the move down starts beyond the right edge, so the 320 pixels of that row are the whole
    // result.
    turtle_draw("R99999999999999999999D9999999999");
    EXPECT_EQ(pixels_of_colour(ink).size(), 320u);
}

// --- Circles -------------------------------------------------------------------------------

// Every pixel of an outline touches (8-neighbourhood) at least two others, and all are
// reachable from one another: a closed curve without gaps.
bool is_closed_outline(const Pixels& outline)
{
    // Without this the walk below would have no pixel to start from.
    if (outline.empty()) return false;
    auto neighbours = [&](Pixel p) {
        std::vector<Pixel> found;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && outline.count({p.first + dx, p.second + dy}))
                    found.push_back({p.first + dx, p.second + dy});
        return found;
    };
    // Pixels are marked when they enter the queue, not when they leave it, so none is queued twice
    // and the walk ends.
    Pixels reached{*outline.begin()};
    std::queue<Pixel> open;
    open.push(*outline.begin());
    while (!open.empty()) {
        const Pixel p = open.front();
        open.pop();
        const std::vector<Pixel> next = neighbours(p);
        // A pixel with a single neighbour is a loose end, so the curve is open there.
        if (next.size() < 2) return false;
        for (const Pixel& n : next)
            if (reached.insert(n).second) open.push(n);
    }
    // A smaller count means that part of the outline cannot be reached from the first pixel, as
    // with two separate rings.
    return reached.size() == outline.size();
}

class Circles : public Drawing, public ::testing::WithParamInterface<float> {};

TEST_P(Circles, AreClosedSymmetricOutlinesWithFiveSixthsHeight)
{
    const float radius = GetParam();
    draw_circle(160, 100, radius, ink);
    const Pixels outline = pixels_of_colour(ink);
    EXPECT_TRUE(is_closed_outline(outline));
    for (const auto& [x, y] : outline) {
        // Mirroring about the centre (160,100) turns x into 320 - x and y into 200 - y.
        EXPECT_TRUE(outline.count({320 - x, y})) << x << "," << y;
        EXPECT_TRUE(outline.count({x, 200 - y})) << x << "," << y;
    }
    const int x_radius = static_cast<int>(std::round(radius));
    // Radius 10 gives 8.33, so 8 rows; radius 3 gives 2.5, rounded up to 3.
    const int y_radius = static_cast<int>(std::round(radius * 5 / 6));
    EXPECT_TRUE(outline.count({160 + x_radius, 100}));
    EXPECT_TRUE(outline.count({160, 100 - y_radius}));
    const auto [top, bottom] = std::minmax_element(
        outline.begin(), outline.end(), [](Pixel a, Pixel b) { return a.second < b.second; });
    EXPECT_EQ(top->second, 100 - y_radius);
    EXPECT_EQ(bottom->second, 100 + y_radius);
    // The set is ordered by x first, so its first and last pixels are the leftmost and rightmost.
    // For y a search is needed.
    EXPECT_EQ(outline.begin()->first, 160 - x_radius);
    EXPECT_EQ(outline.rbegin()->first, 160 + x_radius);
}

// Even the largest circle stays on the page: radius 95 spans x 65 to 255 and y 21 to 179, so
// clipping never disturbs the symmetry checks.
INSTANTIATE_TEST_SUITE_P(Radii, Circles, ::testing::Values(2.0f, 3.0f, 6.0f, 10.0f, 17.0f, 30.0f,
                                                            60.0f, 95.0f));

TEST_F(Drawing, CirclesReachingPastThePageAreClipped)
{
    draw_circle(0, 0, 50, ink);
    EXPECT_TRUE(pixels_of_colour(ink).count({50, 0}));
    // 50 * 5 / 6 is 41.67, which rounds to row 42.
    EXPECT_TRUE(pixels_of_colour(ink).count({0, 42}));
    draw_circle(160, 100, 1e30f, ink + 1);
    draw_circle(NAN, NAN, NAN, ink + 1);
    EXPECT_EQ(current_page().at(160, 100), 0);
}

} // namespace
