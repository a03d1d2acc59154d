// The screens after play: game over, level complete, and after the last level the final screen
// and the end screen. Each waits for the player; only game over and the end screen can end the
// program.
#include <string>

#include "printing.h"
#include "runtime.h"
#include "sections.h"

namespace {

constexpr float perfect_energy = 30; // exactly this, not the full bar
constexpr float perfect_bonus = 157500;
constexpr float final_level = 8;     // the secret level 9 ends the game too

// The number text's own leading blank separates it from the label.
void print_line_with_number(const std::string& label, float value)
{
    print_item(label);
    print_item(number_item(value));
    end_line();
}

// The message and the score stay in view until a key; that key stays queued as the first
// character of the name.
void result_then_ranking(GameState& s, const std::string& message, RankingPath path)
{
    clear_screen();
    print_line(message);
    print_line_with_number("SCORE:", s.score);
    wait_for_key();
    clear_screen();
    name_entry_and_ranking(s, path);
}

void end_screen(GameState& s)
{
    clear_screen();
    print_line("THE END");
    print_line("");
    print_line("Game created by: Vasket");
    answer_prompt(s.answer_text);
}

// "win.ogg" is left to play out under the looping end music.
[[noreturn]] void final_screen(GameState& s)
{
    sound_play_looped(s.theend_music);
    auto_present_on();
    set_colours(15, 11); // white on light cyan from here to the end of the run
    result_then_ranking(s, "The demons are gone!! The town is saved! :)", RankingPath::final);
    answer_prompt(s.answer_text);
    end_screen(s);
    end_program();
}

void add_time_bonus(GameState& s)
{
    print_line_with_number("TIME EARN BONUS:", s.time_bonus);
    s.score = s.score + s.time_bonus;
}

void add_perfect_bonus(GameState& s)
{
    if (s.energy != perfect_energy) return;
    print_line("PERFECT!!: 157500");
    s.score = s.score + perfect_bonus;
}

} // namespace

// The score is cleared before the answer: whatever the player answers, the game is over.
void game_over(GameState& s)
{
    sound_stop(s.background_music);
    sound_play(s.gameover_sound);
    auto_present_on();
    result_then_ranking(s, "You have died!! GAME OVER :(", RankingPath::game_over);
    s.score = 0;
    answer_prompt(s.answer_text);
    if (s.answer_text == "Q") end_program();
    sound_stop(s.gameover_sound);
    s.level = 0;
}

// The last level earns no bonuses: the final screen follows straight after the clear.
void level_complete(GameState& s)
{
    sound_stop(s.background_music);
    sound_play(s.win_sound);
    clear_screen();
    if (s.level >= final_level) final_screen(s);
    print_line("You made it home!! Going to next level! :)");
    add_time_bonus(s);
    add_perfect_bonus(s);
    print_line_with_number("SCORE:", s.score);
    answer_prompt(s.answer_text); // not examined: any answer goes on
    sound_stop(s.win_sound);
}
