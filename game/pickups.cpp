// The items lying in the rooms and the two shop items. Each is drawn before its box is tested,
// so it is still on the page of the frame in which it is taken. No sound, no message.
#include "bounds.h"
#include "runtime.h"
#include "sections.h"
#include "shapes.h"

namespace {

constexpr float free_book_top = 25;
constexpr float book_for_sale_top = 162;
constexpr float book_price = 100000;
constexpr float books_before_withdrawal = 3;
constexpr float boots_price = 400000;
constexpr float full_energy = 78;
constexpr float heart_energy = 30;

// Red with a white bottom edge; the bottom right pixel stays unpainted.
void draw_spell_book(float top)
{
    draw_shape({{150, 0, 150, 6}, {151, 0, 151, 6}, {152, 0, 152, 6}, {153, 0, 153, 6}}, 4, 0,
               top);
    draw_shape({{150, 7, 152, 7}}, 15, 0, top);
    draw_shape({{149, 0, 149, 7}}, 4, 0, top);
}

// A book in hand blocks the other: the item stays on view and walking over it does nothing.
bool may_take_spell_book(const GameState& s, float top)
{
    return s.has_spell_book != 1 && within(s.player_x, 149, 153)
        && within(s.player_y, top, top + 7);
}

// The count runs on across levels, so the withdrawing third book may come levels later.
void take_spell_book(GameState& s)
{
    s.book_pickups = s.book_pickups + 1;
    s.has_spell_book = 1;
    if (s.book_pickups == books_before_withdrawal) {
        s.spell_book_present = 0;
        s.book_pickups = 0;
    }
}

bool book_offered(const GameState& s)
{
    return s.room == 10 && s.spell_book_present == 1;
}

void draw_heart()
{
    draw_shape({{100, 100, 100, 103},
                {101, 99, 101, 104},
                {102, 100, 102, 105},
                {103, 101, 103, 105},
                {104, 101, 104, 105},
                {107, 100, 107, 103},
                {106, 99, 106, 104},
                {105, 100, 105, 105}},
               13);
}

void draw_speed_boots()
{
    draw_shape({{100, 100, 102, 100},
                {100, 101, 102, 101},
                {100, 102, 102, 102},
                {100, 103, 105, 103},
                {100, 104, 105, 104},
                {100, 105, 106, 105}},
               1);
}

// The box starts right of the drawing's first column and has no top: the boots can be bought
// from anywhere above them, even from off the page.
bool may_buy_speed_boots(const GameState& s)
{
    return within(s.player_x, 100, 105) && s.player_x > 100 && s.player_y <= 106
        && s.score >= boots_price && s.level >= 7;
}

void draw_gun()
{
    draw_shape({{180, 140, 186, 140}, {186, 140, 186, 144}, {184, 140, 184, 142},
                {184, 142, 186, 142}},
               0);
}

void draw_grenade_pack()
{
    draw_shape({{180, 180, 183, 180}, {179, 181, 184, 181}, {179, 182, 184, 182},
                {180, 183, 183, 183}},
               2);
}

} // namespace

void free_spell_book(GameState& s)
{
    if (!(book_offered(s) && s.level >= 7)) return;
    draw_spell_book(free_book_top);
    if (may_take_spell_book(s, free_book_top)) take_spell_book(s);
}

void spell_book_for_sale(GameState& s)
{
    if (!(book_offered(s) && s.level <= 6)) return;
    draw_spell_book(book_for_sale_top);
    if (!(s.score >= book_price && may_take_spell_book(s, book_for_sale_top))) return;
    s.score = s.score - book_price;
    take_spell_book(s);
}

// Taken even at full energy.
void heart(GameState& s)
{
    if (!(s.room == 13 && s.heart_present == 1)) return;
    draw_heart();
    if (!(within(s.player_x, 100, 107) && within(s.player_y, 100, 105))) return;
    s.energy = s.energy + heart_energy > full_energy ? full_energy : s.energy + heart_energy;
    s.heart_present = 0;
}

void speed_boots(GameState& s)
{
    if (!(s.room == 8 && s.level >= 7 && s.boots_for_sale == 1)) return;
    draw_speed_boots();
    if (!may_buy_speed_boots(s)) return;
    s.score = s.score - boots_price;
    s.boots_for_sale = 0;
    s.has_boots = 1;
}

void gun_pickup(GameState& s)
{
    if (!(s.room == 8 && s.gun_present == 1)) return;
    draw_gun();
    if (!(within(s.player_x, 180, 186) && within(s.player_y, 140, 144))) return;
    s.gun_present = 0;
    s.has_gun = 1;
}

// The pack refills to 15; it does not add to what is left.
void grenade_pack(GameState& s)
{
    if (!(s.room == 8 && s.level >= 4 && s.grenade_pack_present == 1)) return;
    draw_grenade_pack();
    if (!(within(s.player_x, 179, 184) && within(s.player_y, 180, 183))) return;
    s.grenades = 15;
    s.grenade_pack_present = 0;
}
