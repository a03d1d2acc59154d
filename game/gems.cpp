// The gems and the star portal. Every gem has the same shape and the same pickup rule; the
// final house shows three on level 8, and level 9 hides one in each even room from 2 to 18.
// The star in room -2 on level 7 leads past level 8 to the secret level.
#include <array>

#include "bounds.h"
#include "printing.h"
#include "runtime.h"
#include "sections.h"
#include "shapes.h"

namespace {

constexpr float gem_top = 110;
constexpr float gem_reward = 50000;

// A gem: its flag in gem_present, the anchor slot it draws from, and the anchor's x.
struct Gem {
    int flag;
    int anchor_slot;
    float anchor_x;
};

constexpr std::array<Gem, 3> final_house_gems_list{{{1, 1, 116}, {2, 2, 120}, {3, 3, 124}}};

// The level-9 gem of room 2k is gem k. Rooms 14 and 16 share anchor slots with rooms 2 and 4
// but not their flags; room 18 has a slot of its own.
constexpr std::array<Gem, 9> level9_gems_list{{{1, 1, 116},
                                               {2, 2, 120},
                                               {3, 3, 124},
                                               {4, 4, 116},
                                               {5, 5, 120},
                                               {6, 6, 124},
                                               {7, 1, 116},
                                               {8, 2, 120},
                                               {9, 7, 124}}};

float level9_room_of(const Gem& gem)
{
    return static_cast<float>(2 * gem.flag);
}

void draw_gem(GameState& s, const Gem& gem)
{
    if (s.gem_present(gem.flag) != 1) return;
    s.gem_x(gem.anchor_slot) = gem.anchor_x;
    s.gem_y(gem.anchor_slot) = gem_top;
    draw_shape({{0, 1, 0, 3}, {1, 0, 1, 4}, {2, 1, 2, 3}}, 67, s.gem_x(gem.anchor_slot),
               s.gem_y(gem.anchor_slot));
}

void take_gem(GameState& s, const Gem& gem)
{
    if (s.gem_present(gem.flag) != 1) return;
    if (!(within(s.player_x, gem.anchor_x, gem.anchor_x + 2)
          && within(s.player_y, gem_top, gem_top + 4)))
        return;
    s.score = s.score + gem_reward;
    s.gem_present(gem.flag) = 0;
}

void draw_star()
{
    plot_pixel(100, 100, 14);
    turtle_draw("R6E6F6R6G6F3H6G6E3H6");
}

// The touch box stops short of the star's right tip.
bool touches_star(const GameState& s)
{
    return within(s.player_x, 100, 118) && within(s.player_y, 94, 109);
}

// The level start adds one, so the next level is 9 and level 8 is never played in this game.
void announce_secret_level(GameState& s)
{
    s.level = 8;
    clear_screen();
    print_line("GOING TO SPECIAL LEVEL 9!!!");
    answer_prompt(s.answer_text);
}

} // namespace

// Drawn only after the house interior step, so a player leaving the house sees none.
void final_house_gems(GameState& s)
{
    if (s.in_final_house != 1) return;
    for (const Gem& gem : final_house_gems_list) draw_gem(s, gem);
    for (const Gem& gem : final_house_gems_list) take_gem(s, gem);
}

bool star_portal(GameState& s)
{
    if (!(s.room == -2 && s.level == 7)) return false;
    draw_star();
    if (!touches_star(s)) return false;
    announce_secret_level(s);
    return true;
}

// At most one room matches, so at most one gem is drawn and tested.
void level9_gems(GameState& s)
{
    if (s.level != 9) return;
    for (const Gem& gem : level9_gems_list)
        if (s.room == level9_room_of(gem)) draw_gem(s, gem);
    for (const Gem& gem : level9_gems_list)
        if (s.room == level9_room_of(gem)) take_gem(s, gem);
}
