// The rooms: a row of screens numbered without bound, changed at the west and east edges well
// off the page. Buildings exist only as the lines drawn while their room is current; four of
// them share one house outline. The two houses that can be entered share one interior, which
// is black, free of demons and left through any of its four sides.
#include "bounds.h"
#include "runtime.h"
#include "sections.h"
#include "shapes.h"

namespace {

constexpr float black = 0;
constexpr float brown = 6;
constexpr float light_grey = 7;
constexpr float white = 15;
constexpr float house_door_colour = 115;
constexpr float interior_colour = 186;

constexpr float town_house_x = 150; // church, magic temple, final house
constexpr float home_x = 50;        // home, empty house

// The inside of either house, and where the player stands on coming in.
constexpr float inside_left = 100;
constexpr float inside_right = 210;
constexpr float inside_top = 100;
constexpr float inside_bottom = 150;
constexpr float entry_x = 150;
constexpr float entry_y = 147;
constexpr float exit_y = 163; // below the entry box, so leaving does not enter again

constexpr float west_edge = -14;
constexpr float east_edge = 354;

void draw_row(float y, float x1, float x2, float colour) { draw_line(x1, y, x2, y, colour); }

void draw_house_roof(float x, float colour)
{
    draw_row(150, x + 3, x + 7, colour);
    draw_row(151, x + 2, x + 8, colour);
    draw_row(152, x + 1, x + 9, colour);
}

// The eaves row, the walls and the door: the empty house is only this part.
void draw_house_body(float x, float colour, float door_colour)
{
    draw_row(153, x, x + 10, colour);
    for (float y = 154; y <= 161; ++y) draw_row(y, x + 1, x + 9, colour);
    for (float y = 158; y <= 161; ++y) draw_row(y, x + 4, x + 6, door_colour);
}

void draw_house(float x, float colour, float door_colour)
{
    draw_house_roof(x, colour);
    draw_house_body(x, colour, door_colour);
}

// The whole house, roof rows included, counts as its door.
bool at_house(const GameState& s, float x)
{
    return within(s.player_x, x, x + 10) && within(s.player_y, 150, 161);
}

void give_blessing(GameState& s)
{
    if (!(s.room == 12 && s.blessing_available == 1 && at_house(s, town_house_x))) return;
    s.holy_crosses = 3;
    s.blessing_available = 0;
}

void enter_house(GameState& s, float& inside_flag)
{
    inside_flag = 1;
    s.player_x = entry_x;
    s.player_y = entry_y;
}

void draw_interior()
{
    plot_pixel(100, 100, interior_colour);
    turtle_draw("R10D50L10U50R10D10R100U10L100R100D50R10U50L10");
    plot_pixel(100, 150, interior_colour);
    turtle_draw("R25");
    plot_pixel(210, 150, interior_colour);
    turtle_draw("L25");
}

void leave_house(GameState& s, float& inside_flag, float exit_x)
{
    inside_flag = 0;
    s.background_colour = play_background;
    s.player_x = exit_x;
    s.player_y = exit_y;
}

// Black every frame, even over a running spell; each side is tested on where the sides before
// it left the player.
void house_interior(GameState& s, float& inside_flag, float exit_x)
{
    s.background_colour = black;
    draw_interior();
    if (s.player_x > inside_right) leave_house(s, inside_flag, exit_x);
    if (s.player_x < inside_left) leave_house(s, inside_flag, exit_x);
    if (s.player_y < inside_top) leave_house(s, inside_flag, exit_x);
    if (s.player_y > inside_bottom) leave_house(s, inside_flag, exit_x);
}

// Every slot, active or not: the new room's demons start from the respawn points.
void destroy_all_demons(GameState& s)
{
    for (int slot = 1; slot <= 6; ++slot) s.demon_alive(slot) = 0;
}

} // namespace

void church(GameState& s)
{
    if (s.room == 12) {
        draw_house(town_house_x, white, light_grey);
        draw_shape({{155, 149, 155, 144}, {156, 149, 156, 144}, {153, 146, 157, 146}}, white);
    }
    give_blessing(s);
}

void magic_temple(GameState& s)
{
    if (s.room != 10) return;
    draw_house(town_house_x, black, light_grey);
    draw_shape({{154, 148, 155, 145}, {155, 145, 156, 148}, {153, 147, 157, 147}}, black);
    draw_circle(155, 147, 2, black);
}

// An L of white rows; the player starts each level just below the left end of its wide part.
void start_building(GameState& s)
{
    if (s.room != 8) return;
    for (float y = 100; y <= 105; ++y) draw_row(y, 250, 280, white);
    for (float y = 106; y <= 111; ++y) draw_row(y, 265, 280, white);
}

bool home_and_door(GameState& s)
{
    if (s.room != 1) return false;
    draw_house(home_x, brown, house_door_colour);
    return at_house(s, home_x);
}

void final_house_outside(GameState& s)
{
    if (!(s.in_final_house == 0 && s.room == 15 && s.level == 8)) return;
    draw_house(town_house_x, brown, house_door_colour);
    if (at_house(s, town_house_x)) enter_house(s, s.in_final_house);
}

void final_house_interior(GameState& s)
{
    if (s.in_final_house == 1) house_interior(s, s.in_final_house, 155);
}

// Drawn without its roof, yet entered from row 150 like the others.
void empty_house_outside(GameState& s)
{
    if (!(s.in_empty_house == 0 && s.room == 5)) return;
    draw_house_body(home_x, brown, house_door_colour);
    if (at_house(s, home_x)) enter_house(s, s.in_empty_house);
}

void empty_house_interior(GameState& s)
{
    if (s.in_empty_house == 1) house_interior(s, s.in_empty_house, 55);
}

// The entry points (350 and -12) lie inside the edges, so one change never causes another.
void room_change(GameState& s)
{
    if (s.player_x < west_edge) {
        s.player_x = 350;
        s.room = s.room - 1;
        destroy_all_demons(s);
    }
    if (s.player_x > east_edge) {
        s.player_x = -12;
        s.room = s.room + 1;
        destroy_all_demons(s);
    }
}
