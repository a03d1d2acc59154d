// The player figure: a tall shape while it faces west or east, the same shape turned on its
// side while it faces up or down, with the gun line on top once the gun is carried. Move keys
// step one pixel at once; with the speed boots they start a glide instead, which the glide
// step carries out one pixel per frame.
#include "facing.h"
#include "runtime.h"
#include "sections.h"
#include "shapes.h"

namespace {

constexpr float inner_colour = 6;
constexpr float gun_colour = 0;
constexpr float glide_length = 10; // frames; the last one does not move

void draw_tall_shape(const GameState& s)
{
    draw_shape({{0, 1, 0, 6}, {1, 0, 1, 7}, {2, 0, 2, 7}, {3, 1, 3, 6}}, s.player_colour,
               s.player_x, s.player_y);
    draw_shape({{0, 3, 0, 4}, {1, 2, 1, 5}, {2, 2, 2, 5}, {3, 3, 3, 4}}, inner_colour, s.player_x,
               s.player_y);
}

void draw_wide_shape(const GameState& s)
{
    draw_shape({{1, 0, 6, 0}, {0, 1, 7, 1}, {0, 2, 7, 2}, {1, 3, 6, 3}}, s.player_colour,
               s.player_x, s.player_y);
    draw_shape({{3, 0, 4, 0}, {2, 1, 5, 1}, {2, 2, 5, 2}, {3, 3, 4, 3}}, inner_colour, s.player_x,
               s.player_y);
}

// The bullet leaves one pixel beyond the free end of this line.
void draw_gun_line(const GameState& s, Segment line)
{
    if (s.has_gun == 1) draw_shape({line}, gun_colour, s.player_x, s.player_y);
}

} // namespace

void draw_player(GameState& s)
{
    if (s.facing == 1) {
        draw_tall_shape(s);
        draw_gun_line(s, {-4, 6, 2, 6});
    }
    if (s.facing == 2) {
        draw_tall_shape(s);
        draw_gun_line(s, {6, 1, 2, 1});
    }
    if (s.facing == 3) {
        draw_wide_shape(s);
        draw_gun_line(s, {6, -4, 6, 2});
    }
    if (s.facing == 4) {
        draw_wide_shape(s);
        draw_gun_line(s, {1, 6, 1, 2});
    }
}

// Runs late in the frame, so this frame's figure stands where the glide was before the step
// and the room change already sees the new place. A turn during the glide steers the rest of
// it without lengthening it.
void glide_step(GameState& s)
{
    if (s.gliding == 1) s.glide_frames = s.glide_frames + 1;
    if (s.glide_frames == glide_length) {
        s.glide_frames = 0;
        s.gliding = 0;
    }
    if (s.gliding == 1) step_in_facing(s.facing, s.player_x, s.player_y);
}

// A glide start neither moves the figure nor restarts a glide under way.
void move_key(GameState& s, float new_facing)
{
    if (s.has_boots == 0) {
        s.facing = new_facing;
        step_in_facing(s.facing, s.player_x, s.player_y);
    }
    if (s.has_boots == 1) {
        s.facing = new_facing;
        s.gliding = 1;
    }
}
