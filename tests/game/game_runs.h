// Whole-game runs for the screens around play: getting into a level, ending it by one of its
// jumps, the sounds the build generates, and the text the screens leave on the page.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../scores/score_fixtures.h" // file fixtures; test cases print as their label
#include "game_state.h"
#include "headless.h"
#include "runtime.h"
#include "sections.h"
#include "staging.h"

namespace game_runs {

// Frame 1 presents the level 1 intro; frame 2 presents the first picture of play, and a
// callback for frame 2 stages what that frame's sections meet.
constexpr int first_play_frame = 2;

// A ranking stored before the run, best first; the score file's first bytes, which the game
// never writes, are marked so that a write over them shows.
inline const std::vector<std::string> stored_names = {"Ann", "Bea", "Cid", "Dot",
                                                      "Eve", "Fay", "Gus", "Hal"};
inline const std::vector<float> stored_scores = {500, 400, 300, 200, 100, 50, 20, 10};

inline std::string score_file_of(const std::vector<float>& scores)
{
    std::string bytes = "\x01\x02\x03";
    for (float score : scores) bytes += fixtures::float_bytes(score);
    return bytes;
}

inline headless::Scenario& with_stored_ranking(headless::Scenario& run)
{
    return run.write_file(score_file, score_file_of(stored_scores))
        .write_file(name_file, fixtures::crlf_lines(stored_names));
}

// For a frame callback: a demon stands on the player, whose last unit of energy it takes.
inline void stage_game_over(GameState& s, float score)
{
    s.score = score;
    s.energy = 1;
    s.demon_x(1) = s.player_x;
    s.demon_y(1) = s.player_y;
    s.demon_alive(1) = 1;
}

// For a frame callback: the player stands in the home's door box in room 1.
inline void stage_home_door(GameState& s)
{
    s.room = 1;
    s.player_x = 55;
    s.player_y = 155;
}

// The characters of a text row, less its trailing blanks.
inline std::string row(const Page& page, int r)
{
    const std::string text = headless::row_text(page, r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

inline std::vector<std::string> rows(const Page& page, int first, int last)
{
    std::vector<std::string> texts;
    for (int r = first; r <= last; ++r) texts.push_back(row(page, r));
    return texts;
}

// The sound operations that start and stop sounds, as "op file": loads, one-shot effects and
// the close at the end are left out.
inline std::vector<std::string> music_ops(const headless::Outcome& out)
{
    std::vector<std::string> ops;
    for (const headless::SoundEvent& event : out.sounds)
        if (event.op == "play" || event.op == "loop" || event.op == "stop")
            ops.push_back(event.op + " " + event.file);
    return ops;
}

inline std::filesystem::path game_folder()
{
    return GAME_FOLDER;
}

inline const std::vector<std::string> long_sounds = {"gameover.ogg", "theend.ogg", "win.ogg",
                                                     "background.ogg"};

// The long sounds that the build put beside the game, copied into the run's folder;
// false when the build has not made them.
inline bool copy_built_sounds(headless::Scenario& run)
{
    for (const std::string& name : long_sounds) {
        std::ifstream in(game_folder() / name, std::ios::binary);
        if (!in) return false;
        run.write_file(name, {std::istreambuf_iterator<char>(in), {}});
    }
    return true;
}

} // namespace game_runs
