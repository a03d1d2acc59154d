// Start-up: once per program run, from the program's first step to the first level start. The
// speed chosen here and the sounds loaded here last for the whole run.
#include "printing.h"
#include "runtime.h"
#include "score_files.h"
#include "sections.h"

namespace {

struct SpeedChoice {
    const char* key;
    const char* menu_line;
    float polls_per_frame;
};

// The poll loop is the frame's only pacing, so the player matches it to the computer.
constexpr SpeedChoice speed_choices[] = {
    {"1", "1 - Slow CPU", 200},
    {"2", "2 - Average CPU", 1900},
    {"3", "3 - Fast CPU", 3000},
    {"4", "4 - Very Fast CPU", 6100},
};

// Each is decoded whole now; the short effects are loaded only when they play.
void load_long_sounds(GameState& s)
{
    s.gameover_sound = sound_load("gameover.ogg");
    s.theend_music = sound_load("theend.ogg");
    s.win_sound = sound_load("win.ogg");
    s.background_music = sound_load("background.ogg");
}

void title_screen()
{
    print_line("BRINDLEMOOR");
    print_line("PRESS ANY KEY TO PLAY GAME");
}

void speed_menu()
{
    print_line("How fast is your computer?");
    for (const SpeedChoice& choice : speed_choices) print_line(choice.menu_line);
}

// true when last_key chose a speed.
bool take_speed_choice(GameState& s)
{
    for (const SpeedChoice& choice : speed_choices) {
        if (s.last_key == choice.key) {
            s.polls_per_frame = choice.polls_per_frame;
            return true;
        }
    }
    return false;
}

// Reads the queue without sleeping; every other key is dropped. The key that ended the title
// wait is still queued, behind any typed while the sounds loaded.
void speed_loop(GameState& s)
{
    do {
        s.last_key = read_key_nowait();
    } while (!take_speed_choice(s));
}

} // namespace

void start_up(GameState& s)
{
    set_screen_mode();
    request_fullscreen();
    load_long_sounds(s);
    title_screen();
    s.score_file_name = score_file;
    s.name_file_name = name_file;
    wait_for_key();
    clear_screen();
    speed_menu();
    speed_loop(s);
    start_up_read(s.score_file_name, s.name_file_name, s.high_score, s.high_score_name);
}
