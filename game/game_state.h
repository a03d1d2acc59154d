// GameState: the game's one state record. Every number, handle and text the game keeps between
// two steps is a field here; nothing else survives a step. All fields are 0 or empty at program
// start, and nothing clears the record as a whole: the level start and the new game set only
// the fields they list.
//
// The fields are listed once, by group, in the GAME_STATE_* lists below; the struct and
// visit_fields (which drives the state dump and hash of the replay tests) are made from them.
// Each list names its fields through four makers:
//   NUMBER(name)        a 32-bit float
//   NUMBERS(name, n)    n floats, indexed 1..n
//   HANDLE(name)        a sound handle (0: no sound)
//   TEXT(name)          a text of 8-bit characters
//   TEXTS(name, n)      n texts, indexed 1..n
#pragma once

#include <cstdint>
#include <string>

#include "indexed.h"

// Sound handles, loaded once at start-up.
#define GAME_STATE_SOUNDS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                  \
    HANDLE(gameover_sound)                                                                      \
    HANDLE(theend_music)                                                                        \
    HANDLE(win_sound)                                                                           \
    HANDLE(background_music)

// Start-up, keys, answers and page colour.
#define GAME_STATE_CONTROL(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                 \
    TEXT(score_file_name)                                                                       \
    TEXT(name_file_name)                                                                        \
    NUMBER(polls_per_frame)                                                                     \
    TEXT(last_key)                                                                              \
    NUMBER(poll_count)                                                                          \
    NUMBER(background_colour)                                                                   \
    TEXT(answer_text)

// Level, clock and world.
#define GAME_STATE_WORLD(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                   \
    NUMBER(level)                                                                               \
    NUMBER(demon_count)                                                                         \
    NUMBER(hits_to_kill)                                                                        \
    NUMBER(demon_step_period)                                                                   \
    NUMBER(player_colour)                                                                       \
    NUMBER(room)                                                                                \
    NUMBER(time_bonus)                                                                          \
    NUMBER(elapsed_time)                                                                        \
    NUMBER(clock_frames)                                                                        \
    NUMBER(blessing_available)                                                                  \
    NUMBER(in_final_house)                                                                      \
    NUMBER(in_empty_house)

// The player.
#define GAME_STATE_PLAYER(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                  \
    NUMBER(player_x)                                                                            \
    NUMBER(player_y)                                                                            \
    NUMBER(facing)                                                                              \
    NUMBER(energy)                                                                              \
    NUMBER(score)                                                                               \
    NUMBER(gliding)                                                                             \
    NUMBER(glide_frames)                                                                        \
    NUMBER(has_gun)                                                                             \
    NUMBER(has_boots)                                                                           \
    NUMBER(has_spell_book)                                                                      \
    NUMBER(holy_crosses)                                                                        \
    NUMBER(grenades)

// Items and gems.
#define GAME_STATE_ITEMS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                   \
    NUMBER(gun_present)                                                                         \
    NUMBER(grenade_pack_present)                                                                \
    NUMBER(spell_book_present)                                                                  \
    NUMBER(book_pickups)                                                                        \
    NUMBER(boots_for_sale)                                                                      \
    NUMBER(heart_present)                                                                       \
    NUMBERS(gem_present, 9)                                                                     \
    NUMBERS(gem_x, 7)                                                                           \
    NUMBERS(gem_y, 7)

// Weapons and the spell.
#define GAME_STATE_WEAPONS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                 \
    NUMBER(fire_request)                                                                        \
    NUMBER(bullet_x)                                                                            \
    NUMBER(bullet_y)                                                                            \
    NUMBER(bullet_flying)                                                                       \
    NUMBER(grenade_active)                                                                      \
    NUMBER(grenade_flying)                                                                      \
    NUMBER(grenade_x)                                                                           \
    NUMBER(grenade_y)                                                                           \
    NUMBER(grenade_fuse)                                                                        \
    NUMBER(grenade_life)                                                                        \
    NUMBER(grenade_exploded)                                                                    \
    NUMBER(grenade_blast)                                                                       \
    NUMBER(cross_flying)                                                                        \
    NUMBER(cross_x)                                                                             \
    NUMBER(cross_y)                                                                             \
    NUMBER(cross_hit)                                                                           \
    NUMBER(aura_active)                                                                         \
    NUMBER(aura_frames)                                                                         \
    NUMBER(spell_active)                                                                        \
    NUMBER(spell_frames)                                                                        \
    NUMBER(spells_cast)

// The six demon slots.
#define GAME_STATE_DEMONS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                  \
    NUMBER(demon_step_counter)                                                                  \
    NUMBERS(demon_x, 6)                                                                         \
    NUMBERS(demon_y, 6)                                                                         \
    NUMBERS(demon_alive, 6)                                                                     \
    NUMBERS(demon_hits, 6)                                                                      \
    NUMBERS(demon_respawn_side, 6)

// HUD texts, the best score and the ranking.
#define GAME_STATE_RANKING(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                 \
    TEXT(hud_book_text)                                                                         \
    TEXT(hud_boots_text)                                                                        \
    NUMBER(high_score)                                                                          \
    TEXT(high_score_name)                                                                       \
    TEXT(player_name)                                                                           \
    TEXTS(rank_name, 8)                                                                         \
    NUMBERS(rank_score, 8)

#define GAME_STATE_FIELDS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                  \
    GAME_STATE_SOUNDS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                     \
    GAME_STATE_CONTROL(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                    \
    GAME_STATE_WORLD(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                      \
    GAME_STATE_PLAYER(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                     \
    GAME_STATE_ITEMS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                      \
    GAME_STATE_WEAPONS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                    \
    GAME_STATE_DEMONS(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)                                     \
    GAME_STATE_RANKING(NUMBER, NUMBERS, HANDLE, TEXT, TEXTS)

struct GameState {
#define GS_NUMBER(name) float name = 0;
#define GS_NUMBERS(name, n) Indexed<float, n> name;
#define GS_HANDLE(name) int32_t name = 0;
#define GS_TEXT(name) std::string name;
#define GS_TEXTS(name, n) Indexed<std::string, n> name;
    GAME_STATE_FIELDS(GS_NUMBER, GS_NUMBERS, GS_HANDLE, GS_TEXT, GS_TEXTS)
#undef GS_NUMBER
#undef GS_NUMBERS
#undef GS_HANDLE
#undef GS_TEXT
#undef GS_TEXTS
};

// The background_colour of play. A running spell makes it 15 (white) and a house interior 0.
constexpr float play_background = 120;

// Calls visit(name, field) for every field in list order; a family is visited as one field
// (an Indexed<T, N>) under its name.
template <class State, class Visit>
void visit_fields(State& s, Visit&& visit)
{
#define GS_VISIT(name) visit(#name, s.name);
#define GS_VISIT_N(name, n) visit(#name, s.name);
    GAME_STATE_FIELDS(GS_VISIT, GS_VISIT_N, GS_VISIT, GS_VISIT, GS_VISIT_N)
#undef GS_VISIT
#undef GS_VISIT_N
}
