// The grenade: one in play at a time, thrown from beside the player and stopping 60 pixels
// away. Its fuse and its life count every grenade step and no throw resets them, so later
// grenades of a run explode sooner, and from the fourth on the fuse has passed 450 for good:
// those never explode.
#include "bounds.h"
#include "facing.h"
#include "runtime.h"
#include "sections.h"
#include "shapes.h"

namespace {

constexpr float fuse_length = 450;
constexpr float life_length = 650;
constexpr float throw_range = 60;
constexpr float blast_reach = 12;
constexpr float blast_radius = 10;
constexpr float blast_reward = 25;

// A 4 x 4 square without its corners; the blast centres on the missing top-left one.
void draw_grenade(const GameState& s)
{
    draw_shape({{1, 0, 2, 0}, {0, 1, 3, 1}, {0, 2, 3, 2}, {1, 3, 2, 3}}, 2, s.grenade_x,
               s.grenade_y);
}

// The fuse counts on after the explosion. The third grenade of a run passes 450 again while
// exploded; it must not go off twice, or the fuse would restart and later grenades explode.
void burn_fuse(GameState& s)
{
    s.grenade_fuse = s.grenade_fuse + 1;
    if (!(s.grenade_fuse == fuse_length && s.grenade_exploded == 0)) return;
    sound_play_file_once("grenade.ogg");
    s.grenade_fuse = 0;
    s.grenade_blast = 1;
    s.grenade_exploded = 1;
}

// The grenade is over, but this frame's blast and flight still run.
void age_grenade(GameState& s)
{
    s.grenade_life = s.grenade_life + 1;
    if (s.grenade_life != life_length) return;
    s.grenade_life = 0;
    s.grenade_blast = 0;
    s.grenade_exploded = 0;
    s.grenade_active = 0;
}

// Pays for every slot in the box in every frame, inactive slots included.
void blast(GameState& s)
{
    draw_circle(s.grenade_x, s.grenade_y, blast_radius, 4);
    for (int slot = 1; slot <= 6; ++slot) {
        if (!demon_within(s, slot, s.grenade_x, s.grenade_y, blast_reach)) continue;
        s.demon_alive(slot) = 0;
        s.score = s.score + blast_reward;
    }
}

// Measured against where the player stands now: a player who walks on may never let the
// grenade meet its stop, and then it flies until its life ends.
bool at_throw_range(const GameState& s)
{
    if (s.facing == 1) return s.grenade_x == s.player_x - throw_range;
    if (s.facing == 2) return s.grenade_x == s.player_x + throw_range;
    if (s.facing == 3) return s.grenade_y == s.player_y - throw_range;
    if (s.facing == 4) return s.grenade_y == s.player_y + throw_range;
    return false;
}

void fly_grenade(GameState& s)
{
    step_in_facing(s.facing, s.grenade_x, s.grenade_y);
    if (at_throw_range(s)) s.grenade_flying = 0;
}

} // namespace

// With no grenades carried the grenade in play is frozen: not drawn, not counting.
void grenade_step(GameState& s)
{
    if (!(s.grenade_active == 1 && s.grenades > 0)) return;
    if (s.grenade_exploded == 0) draw_grenade(s);
    burn_fuse(s);
    age_grenade(s);
    if (s.grenade_blast == 1) blast(s);
    if (s.grenade_flying == 1) fly_grenade(s);
}

// Brings the grenade in play back to the player with its counters and blast as they are.
void grenade_key(GameState& s)
{
    if (!(s.grenades > 0)) return;
    place_at_throw_start(s, s.grenade_x, s.grenade_y);
    s.grenades = s.grenades - 1;
    s.grenade_flying = 1;
    s.grenade_active = 1;
}
