// The frame loop: a frame presents the picture the previous frame drew, clears the page, runs
// every section in its fixed order and ends with the poll loop, which paces play: there is no
// clock-based frame rate, every timer of the game counts frames.
#include "runtime.h"
#include "sections.h"

namespace {

// Presenting before clearing is what makes the window show the previous frame's finished
// picture; setting the colours after clearing is why a background change shows a frame late.
void frame_head(GameState& s)
{
    present_frame();
    clear_screen();
    set_colours(15, s.background_colour);
}

// Sections 2 to 30; a section that jumps out of the loop ends the frame there.
FrameExit frame_sections(GameState& s)
{
    hud_text_rows(s);
    clock_step(s);
    hud_gauges(s);
    free_spell_book(s);
    church(s);
    magic_temple(s);
    spell_book_for_sale(s);
    start_building(s);
    if (home_and_door(s)) return FrameExit::level_complete;
    final_house_outside(s);
    spell_step(s);
    bullet_step(s);
    grenade_step(s);
    holy_cross_step(s);
    holy_aura_step(s);
    draw_player(s);
    if (demon_section(s)) return FrameExit::game_over;
    final_house_interior(s);
    final_house_gems(s);
    empty_house_outside(s);
    if (star_portal(s)) return FrameExit::star_portal;
    level9_gems(s);
    empty_house_interior(s);
    glide_step(s);
    heart(s);
    speed_boots(s);
    gun_pickup(s);
    grenade_pack(s);
    room_change(s);
    return FrameExit::next_frame;
}

// All eight tests run on every poll; no key action changes last_key, so at most one acts.
void act_on_key(GameState& s)
{
    if (s.last_key == "w") move_key(s, 3);
    if (s.last_key == "x") move_key(s, 4);
    if (s.last_key == "a") move_key(s, 1);
    if (s.last_key == "d") move_key(s, 2);
    if (s.last_key == "s") fire_key(s);
    if (s.last_key == "f") grenade_key(s);
    if (s.last_key == "c") cross_key(s);
    if (s.last_key == "e") spell_key(s);
}

// Exactly polls_per_frame key reads. poll_count is 0 on entry: every jump leaves the frame
// before its poll loop, and the loop itself ends by setting it back to 0.
void poll_loop(GameState& s)
{
    for (;;) {
        s.last_key = read_key_nowait();
        act_on_key(s);
        s.poll_count = s.poll_count + 1;
        if (s.poll_count == s.polls_per_frame) {
            s.poll_count = 0;
            return;
        }
    }
}

} // namespace

FrameExit play_level(GameState& s)
{
    for (;;) {
        frame_head(s);
        const FrameExit exit = frame_sections(s);
        if (exit != FrameExit::next_frame) return exit;
        poll_loop(s);
    }
}
