// The gun and the spell. The bullet is a single black pixel that follows the player's facing
// in every frame; the demon pass tests wherever it lies. A spell whitens the page for 22 frames
// and wipes out every demon slot in each of them; a book holds three.
#include "facing.h"
#include "runtime.h"
#include "sections.h"

namespace {

constexpr float spell_length = 22;
constexpr float spells_per_book = 3;
constexpr float spell_reward = 300;

// The spell keeps counting until its last step, so a second "e" does not lengthen it.
void end_spell(GameState& s)
{
    s.spell_active = 0;
    s.spell_frames = 0;
    s.background_colour = play_background;
    s.score = s.score + spell_reward;
    s.spells_cast = s.spells_cast + 1;
    if (s.spells_cast == spells_per_book) {
        s.has_spell_book = 0;
        s.spells_cast = 0;
    }
}

// One pixel beyond the muzzle of the gun line, so the first drawn pixel is two beyond it.
void place_at_muzzle(GameState& s)
{
    if (s.facing == 1) { s.bullet_x = s.player_x - 5; s.bullet_y = s.player_y + 6; }
    if (s.facing == 2) { s.bullet_x = s.player_x + 7; s.bullet_y = s.player_y + 1; }
    if (s.facing == 3) { s.bullet_x = s.player_x + 6; s.bullet_y = s.player_y - 5; }
    if (s.facing == 4) { s.bullet_x = s.player_x + 1; s.bullet_y = s.player_y + 7; }
}

// A request made before the gun was held waits here and goes off silently once it is.
void launch_bullet(GameState& s)
{
    if (!(s.fire_request == 1 && s.has_gun == 1)) return;
    place_at_muzzle(s);
    s.fire_request = 0;
    s.bullet_flying = 1;
}

// The limits lie well beyond the page on the east and south; a stopped bullet stays put and
// is still drawn once where it stopped.
void fly_bullet(GameState& s)
{
    if (!(s.has_gun == 1 && s.bullet_flying == 1)) return;
    step_in_facing(s.facing, s.bullet_x, s.bullet_y);
    if (s.bullet_x > 525 || s.bullet_y > 325 || s.bullet_x < -12 || s.bullet_y < -12)
        s.bullet_flying = 0;
    plot_pixel(s.bullet_x, s.bullet_y, 0);
}

} // namespace

// Paused, not cancelled, while the player has no book: it resumes with the next one.
void spell_step(GameState& s)
{
    if (!(s.has_spell_book == 1 && s.spell_active == 1)) return;
    s.background_colour = 15;
    for (int slot = 1; slot <= 6; ++slot) s.demon_alive(slot) = 0;
    s.spell_frames = s.spell_frames + 1;
    if (s.spell_frames == spell_length) end_spell(s);
}

void bullet_step(GameState& s)
{
    launch_bullet(s);
    fly_bullet(s);
}

void fire_key(GameState& s)
{
    s.fire_request = 1;
    if (s.has_gun == 1) sound_play_file_once("gun.ogg");
}

void spell_key(GameState& s)
{
    if (s.has_spell_book != 1) return;
    s.spell_active = 1;
    sound_play_file_once("magic.ogg");
}
