// The demons: up to six slots that are placed off the page at its left edge, walk towards the
// player's corner and cost a unit of energy when they stand exactly on it. Destroying a demon
// only marks its slot for the respawn (demon_alive 0); position, hits and side stay, which is
// why every weapon destroys by writing that one field.
#include <cmath>

#include "bounds.h"
#include "runtime.h"
#include "sections.h"
#include "shapes.h"

namespace {

constexpr float demon_colour = 0;
constexpr float respawn_x = -12;
constexpr float respawn_y_above = -30;
constexpr float respawn_y_below = 350;
constexpr float bullet_reach = 8; // the hit box runs two pixels past the shape right and down
constexpr float parked_bullet = 800;
constexpr float kill_reward = 25;

// The rooms the final house and the star portal stand in, and the empty house's inside.
bool demon_free_place(const GameState& s)
{
    return s.in_empty_house == 1 || (s.room == 15 && s.level == 8)
        || (s.room == -2 && s.level == 7);
}

// Slots 1 and 2 always come together; slot 6 needs the full six.
bool is_active(const GameState& s, int slot)
{
    if (slot <= 2) return s.demon_count >= 2;
    if (slot == 6) return s.demon_count == 6;
    return s.demon_count >= static_cast<float>(slot);
}

void destroy(GameState& s, int slot) { s.demon_alive(slot) = 0; }

// Every respawn re-seeds from the clock first, so slots respawned within one clock step still
// differ through the generator state the re-seed keeps.
void respawn(GameState& s)
{
    for (int slot = 1; slot <= 6; ++slot) {
        if (!is_active(s, slot) || s.demon_alive(slot) != 0) continue;
        random_reseed(seconds_since_midnight());
        s.demon_respawn_side(slot) = std::floor(2 * random_fraction());
        if (s.demon_respawn_side(slot) == 0) s.demon_y(slot) = respawn_y_above;
        if (s.demon_respawn_side(slot) == 1) s.demon_y(slot) = respawn_y_below;
        s.demon_x(slot) = respawn_x;
        s.demon_alive(slot) = 1;
    }
}

void draw_demon(float x, float y)
{
    draw_shape({{1, 0, 1, 6}, {3, 0, 3, 6}, {5, 0, 5, 6}, {0, 2, 0, 4}, {2, 2, 2, 4}, {4, 2, 4, 4},
                {6, 2, 6, 4}},
               demon_colour, x, y);
}

// Only the bullet's position counts: a stopped bullet, or one never fired, hits as well. A
// count past hits_to_kill (left from a harder level) never destroys.
void bullet_hit(GameState& s, int slot, float x, float y)
{
    if (!(within(s.bullet_x, x, x + bullet_reach) && within(s.bullet_y, y, y + bullet_reach)))
        return;
    s.demon_hits(slot) = s.demon_hits(slot) + 1;
    s.bullet_flying = 0;
    s.bullet_x = parked_bullet;
    s.bullet_y = parked_bullet;
    if (s.demon_hits(slot) == s.hits_to_kill) {
        sound_play_file_once("demon.ogg");
        s.score = s.score + kill_reward;
        s.demon_hits(slot) = 0;
        destroy(s, slot);
    }
}

// true: the energy is gone.
bool contact(GameState& s, int slot, float x, float y)
{
    if (!(x == s.player_x && y == s.player_y)) return false;
    sound_play_file_once("hit.ogg");
    s.energy = s.energy - 1;
    destroy(s, slot);
    return s.energy <= 0;
}

// true: a contact ended the game; the later slots are left as they are.
bool demon_pass(GameState& s)
{
    for (int slot = 1; slot <= 6; ++slot) {
        if (!is_active(s, slot)) continue;
        const float x = s.demon_x(slot);
        const float y = s.demon_y(slot);
        draw_demon(x, y);
        bullet_hit(s, slot, x, y);
        if (contact(s, slot, x, y)) return true;
    }
    return false;
}

// Diagonal steps of two come first, so a demon whose distances are both odd ends up rocking
// around (px - 1, py - 1) and never lands on the player.
void chase(GameState& s, int slot)
{
    float& x = s.demon_x(slot);
    float& y = s.demon_y(slot);
    const float px = s.player_x;
    const float py = s.player_y;
    if (x < px && y != py) x = x + 2;
    if (x > px && y != py) x = x - 2;
    if (y < py && x != px) y = y + 2;
    if (y > py && x != px) y = y - 2;
    if (x < px && y == py) x = x + 1;
    if (x > px && y == py) x = x - 1;
    if (y < py && x == px) y = y + 1;
    if (y > py && x == px) y = y - 1;
}

// Destroyed slots move too: the respawn places them again only in the next section.
void chase_step(GameState& s)
{
    s.demon_step_counter = s.demon_step_counter + 1;
    if (s.demon_step_counter != s.demon_step_period) return;
    s.demon_step_counter = 0;
    for (int slot = 1; slot <= 6; ++slot)
        if (is_active(s, slot)) chase(s, slot);
}

} // namespace

bool demon_section(GameState& s)
{
    if (demon_free_place(s)) return false;
    respawn(s);
    if (demon_pass(s)) return true;
    chase_step(s);
    return false;
}
