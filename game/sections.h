// The steps of the game's main routine: the frame's sections and key actions, and the screens
// outside the frame. Each works on the one GameState; each group lives in the file named in its
// banner. The frame (frame.cpp) calls the sections in their fixed order.
#pragma once

#include "game_state.h"

// How a frame ends: on to the next frame, or by one of the three jumps out of the frame loop.
enum class FrameExit { next_frame, level_complete, game_over, star_portal };

// --- game_main.cpp: the main routine --------------------------------------------------------
void game_main(GameState& s);

// --- start_up.cpp: once per program run -----------------------------------------------------
void start_up(GameState& s);

// --- level_start.cpp: before every level, with the level table ------------------------------
void level_start(GameState& s);

// --- frame.cpp: the frame loop and its poll loop ---------------------------------------------
// Runs frames until one of them jumps out of the loop.
FrameExit play_level(GameState& s);

// --- hud.cpp: HUD and clock -----------------------------------------------------------------
void hud_text_rows(GameState& s);
void clock_step(GameState& s);
void hud_gauges(GameState& s);

// --- rooms.cpp: rooms, buildings and houses -------------------------------------------------
void church(GameState& s);
void magic_temple(GameState& s);
void start_building(GameState& s);
bool home_and_door(GameState& s); // true: the player reached the door (level complete)
void final_house_outside(GameState& s);
void final_house_interior(GameState& s);
void empty_house_outside(GameState& s);
void empty_house_interior(GameState& s);
void room_change(GameState& s);

// --- player.cpp: the player figure and its movement -----------------------------------------
void draw_player(GameState& s);
void glide_step(GameState& s);
void move_key(GameState& s, float new_facing); // keys "w" (3), "x" (4), "a" (1), "d" (2)

// --- demons.cpp: the demon section ----------------------------------------------------------
bool demon_section(GameState& s); // true: a contact emptied the energy (game over)

// --- gun_spell.cpp: gun and spell -----------------------------------------------------------
void spell_step(GameState& s);
void bullet_step(GameState& s);
void fire_key(GameState& s);  // key "s"
void spell_key(GameState& s); // key "e"

// --- grenade.cpp ----------------------------------------------------------------------------
void grenade_step(GameState& s);
void grenade_key(GameState& s); // key "f"

// --- holy_cross.cpp: holy cross and holy aura -----------------------------------------------
void holy_cross_step(GameState& s);
void holy_aura_step(GameState& s);
void cross_key(GameState& s); // key "c"

// --- pickups.cpp: pickups and shops ---------------------------------------------------------
void free_spell_book(GameState& s);
void spell_book_for_sale(GameState& s);
void heart(GameState& s);
void speed_boots(GameState& s);
void gun_pickup(GameState& s);
void grenade_pack(GameState& s);

// --- gems.cpp: gems and the secret level ----------------------------------------------------
void final_house_gems(GameState& s);
bool star_portal(GameState& s); // true: touched; its screen has run, the level start follows
void level9_gems(GameState& s);

// --- endings.cpp: game over, level complete, final and end screens --------------------------
void game_over(GameState& s);      // returns for a new game; ends the program on "Q"
void level_complete(GameState& s); // returns for the next level; below 8 only, else the final
                                   // screen, which ends the program

// --- ranking.cpp: name entry, ranking insert and ranking screen -----------------------------
enum class RankingPath { game_over, final };
void name_entry_and_ranking(GameState& s, RankingPath path);
