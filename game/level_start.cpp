// The level start: before every level, also after a game over and after the star portal. It
// resets only the per-level part of the state; weapons, demons, the clock's frame count and
// the score carry over from whatever came before.
#include <optional>

#include "printing.h"
#include "runtime.h"
#include "sections.h"

namespace {

struct LevelRow {
    float level;
    const char* title;
    float demon_count;
    float hits_to_kill;
    float demon_step_period;
    std::optional<float> player_colour; // none: the figure keeps the colour it had
};

// Level 9 is reached only from level 7 through the star portal, so it shows level 7's colour.
const LevelRow level_table[] = {
    {1, "LEVEL 1", 2, 2, 12, 35},
    {2, "LEVEL 2", 3, 2, 11, 53},
    {3, "LEVEL 3", 3, 2, 11, 40},
    {4, "LEVEL 4", 4, 3, 10, 44},
    {5, "LEVEL 5", 4, 3, 9, 15},
    {6, "LEVEL 6", 5, 4, 9, 0},
    {7, "LEVEL 7", 5, 4, 8, 49},
    {8, "LEVEL 8 FINAL LEVEL", 6, 5, 8, 187},
    {9, "LEVEL 9 SPECIAL SECRET LEVEL!!!", 6, 1, 16, std::nullopt},
};

void reset_level(GameState& s)
{
    s.demon_step_counter = 0;
    s.room = 8;
    s.energy = 78;
    s.player_x = 250;
    s.player_y = 107;
    s.facing = 1;
    s.gun_present = 1;
    s.grenade_pack_present = 1;
    s.has_gun = 0;
    s.blessing_available = 1;
    s.holy_crosses = 0;
    s.grenades = 0;
    s.spell_book_present = 1;
    s.has_spell_book = 0;
    s.boots_for_sale = 1;
    s.has_boots = 0;
    s.time_bonus = 300000;
    s.elapsed_time = 0;
    for (int k = 1; k <= 9; ++k) s.gem_present(k) = 1;
    s.heart_present = 1;
}

void level_intro_directions(const GameState& s)
{
    print_line("HEAD WEST TO GO HOME");
    print_line("HEAD EAST TO GO TO CHURCH");
    print_line("HEAD EAST TO GO TO MAGIC TEMPLE");
    if (s.level >= 7) print_line("SPPED BOOTS COST 400000 POINTS");
    if (s.level <= 6) print_line("SPELL BOOK COST 100000 POINTS");
    if (s.level >= 7) print_line("FREE SPELL BOOK");
}

void apply_level_row(GameState& s, const LevelRow& row)
{
    print_line(row.title);
    s.demon_count = row.demon_count;
    s.hits_to_kill = row.hits_to_kill;
    s.demon_step_period = row.demon_step_period;
    if (row.player_colour) s.player_colour = *row.player_colour;
}

void apply_level_table(GameState& s)
{
    for (const LevelRow& row : level_table)
        if (s.level == row.level) apply_level_row(s, row);
}

} // namespace

// The intro is drawn with automatic presentation on; the first frame turns it off again. It is
// cleared in the background of the level before: black at the first start, white when a spell
// was still running.
void level_start(GameState& s)
{
    auto_present_on();
    set_colours(15, s.background_colour);
    clear_screen();
    reset_level(s);
    s.level = s.level + 1;
    level_intro_directions(s);
    apply_level_table(s);
    sleep_seconds_or_key(6); // a key that ends it early stays for the first poll
    s.background_colour = play_background;
    sound_play_looped(s.background_music);
}
