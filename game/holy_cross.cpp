// The holy cross and its aura. The flying cross strikes every demon slot on the side it came
// from within a band across its flight; a strike stops it and raises the aura where it
// stopped, which lasts 2000 frames from when it was first raised and follows the cross when
// it is thrown again.
#include "bounds.h"
#include "facing.h"
#include "runtime.h"
#include "sections.h"
#include "shapes.h"

namespace {

constexpr float band_half_width = 7;
constexpr float aura_reach = 30;
constexpr float aura_radius = 12;
constexpr float aura_length = 2000;
constexpr float aura_reward = 50;

void draw_cross(const GameState& s)
{
    draw_shape({{2, 0, 2, 3}, {0, 1, 3, 1}}, 15, s.cross_x, s.cross_y);
}

// The passed side has no far bound: a slot however far behind, even behind the player, counts.
bool passed_by_cross(const GameState& s, int slot)
{
    const float x = s.demon_x(slot);
    const float y = s.demon_y(slot);
    const auto in_band = [](float across, float centre) {
        return within(across, centre - band_half_width, centre + band_half_width);
    };
    if (s.facing == 1) return x >= s.cross_x && in_band(y, s.cross_y);
    if (s.facing == 2) return x <= s.cross_x && in_band(y, s.cross_y);
    if (s.facing == 3) return y >= s.cross_y && in_band(x, s.cross_x);
    if (s.facing == 4) return y <= s.cross_y && in_band(x, s.cross_x);
    return false;
}

// All six slots, whatever demon_count says: an unused slot in the band is struck unseen.
void strike_passed_demons(GameState& s)
{
    for (int slot = 1; slot <= 6; ++slot) {
        if (!passed_by_cross(s, slot)) continue;
        s.demon_alive(slot) = 0;
        s.cross_hit = 1;
    }
}

// A strike while the aura is on keeps its count running: the aura does not restart.
void raise_aura(GameState& s)
{
    s.cross_hit = 0;
    s.cross_flying = 0;
    s.aura_active = 1;
    sound_play_file_once("holy.ogg");
}

} // namespace

void holy_cross_step(GameState& s)
{
    if (s.cross_flying != 1) return;
    draw_cross(s);
    step_in_facing(s.facing, s.cross_x, s.cross_y);
    strike_passed_demons(s);
    if (s.cross_x > 350 || s.cross_y > 300 || s.cross_x < -12 || s.cross_y < -12)
        s.cross_flying = 0;
    if (s.cross_hit == 1) raise_aura(s);
}

// Its box reaches far beyond the circle that shows it; every slot in it pays in every frame.
void holy_aura_step(GameState& s)
{
    if (s.aura_active != 1) return;
    draw_circle(s.cross_x, s.cross_y, aura_radius, 11);
    for (int slot = 1; slot <= 6; ++slot) {
        if (!demon_within(s, slot, s.cross_x, s.cross_y, aura_reach)) continue;
        s.demon_alive(slot) = 0;
        s.score = s.score + aura_reward;
        sound_play_file_once("holy.ogg");
    }
    s.aura_frames = s.aura_frames + 1;
    if (s.aura_frames == aura_length) {
        s.aura_active = 0;
        s.aura_frames = 0;
    }
}

// Takes a flying cross, and with it any aura, back to the start point.
void cross_key(GameState& s)
{
    if (!(s.holy_crosses > 0)) return;
    place_at_throw_start(s, s.cross_x, s.cross_y);
    s.holy_crosses = s.holy_crosses - 1;
    s.cross_flying = 1;
}
