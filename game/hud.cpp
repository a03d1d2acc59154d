// The HUD, redrawn from nothing every frame: row 1 carries the energy bar, the grenade dots and
// the cross marks between and beside its two bar characters; the status text below flows on
// by the printing rules, so long values push the later items onto further rows. The clock
// counts frames, not time.
#include "printing.h"
#include "runtime.h"
#include "sections.h"

namespace {

constexpr float clock_tick_frames = 500;
constexpr float tick_cost = 300;

constexpr float cross_colour = 15;
constexpr float grenade_colour = 2;
constexpr float bar_empty_colour = 0;
constexpr float bar_full_colour = 4;
constexpr float bar_left = 3;
constexpr float bar_right = 81; // where the red part ends at the full energy of 78

constexpr int most_crosses = 3;
constexpr int most_grenades = 15;

// How many marks a count shows: only a whole number from 1 to `most` shows any.
int marks_for(float count, int most)
{
    for (int n = 1; n <= most; ++n)
        if (count == static_cast<float>(n)) return n;
    return 0;
}

void draw_cross_mark(float x)
{
    draw_line(x, 4, x + 2, 4, cross_colour);
    draw_line(x + 1, 3, x + 1, 7, cross_colour);
}

void draw_cross_marks(const GameState& s)
{
    const int marks = marks_for(s.holy_crosses, most_crosses);
    for (int k = 0; k < marks; ++k) draw_cross_mark(186 + 4 * static_cast<float>(k));
}

// Two dots per column, the upper one first.
void draw_grenade_dots(const GameState& s)
{
    const int dots = marks_for(s.grenades, most_grenades);
    for (int k = 1; k <= dots; ++k) {
        const int column = (k - 1) / 2;
        plot_pixel(102 + 2 * static_cast<float>(column), k % 2 == 1 ? 3 : 5, grenade_colour);
    }
}

void draw_energy_bar(const GameState& s)
{
    for (float y = 3; y <= 6; ++y) draw_line(bar_left, y, bar_right, y, bar_empty_colour);
    for (float y = 3; y <= 6; ++y) draw_line(bar_left, y, s.energy + bar_left, y, bar_full_colour);
}

void update_badges(GameState& s)
{
    if (s.has_spell_book == 1) s.hud_book_text = "(GOT SBOOK)";
    if (s.has_spell_book == 0) s.hud_book_text = "";
    if (s.has_boots == 1) s.hud_boots_text = "(GOT SP BOOTS)";
    if (s.has_boots == 0) s.hud_boots_text = "";
}

// The bar characters fall into columns 11 and 18: the gauges are drawn around them.
void print_gauge_row() { print_line("          |      | "); }

void print_status_text(const GameState& s)
{
    print_item("TIME:");
    print_item(number_item(s.elapsed_time));
    print_item("|SCORE:");
    print_item(number_item(s.score));
    print_item("|HIGH SCORE|");
    print_item(s.high_score_name);
    print_item(":");
    print_item(number_item(s.high_score));
    print_item(s.hud_book_text);
    print_item(s.hud_boots_text);
    end_line();
}

} // namespace

void hud_text_rows(GameState& s)
{
    update_badges(s);
    print_gauge_row();
    print_status_text(s);
}

// The time bonus starts at a multiple of the tick cost, so it bottoms out at exactly 0.
void clock_step(GameState& s)
{
    s.clock_frames = s.clock_frames + 1;
    if (s.clock_frames != clock_tick_frames) return;
    s.elapsed_time = s.elapsed_time + 1;
    s.clock_frames = 0;
    if (s.time_bonus >= tick_cost) s.time_bonus = s.time_bonus - tick_cost;
}

void hud_gauges(GameState& s)
{
    draw_cross_marks(s);
    draw_grenade_dots(s);
    draw_energy_bar(s);
}
