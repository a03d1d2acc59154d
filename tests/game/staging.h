// Staging parts of the game for tests: single sections run on the game's page, a level under
// way in a bare room, and pictures of page areas as text.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game_state.h"
#include "headless.h"
#include "runtime.h"
#include "sections.h"

namespace staging {

constexpr uint8_t play_background = 120;

// Runs `steps` on the 320 x 200 page cleared in the play background with the play colours,
// as a frame's head leaves it.
inline headless::Outcome on_play_page(const std::function<void()>& steps)
{
    headless::Scenario scenario;
    return scenario.run([&] {
        set_screen_mode();
        set_colours(15, play_background);
        clear_screen();
        steps();
    });
}

// A level under way in a room with nothing in it: no demon slot active, no item offered, the
// slowest speed, the bullet parked where it hits nothing.
inline GameState bare_level()
{
    GameState s;
    s.polls_per_frame = 200;
    s.level = 1;
    s.room = 3;
    s.player_x = 250;
    s.player_y = 107;
    s.facing = 1;
    s.energy = 78;
    s.player_colour = 35;
    s.background_colour = play_background;
    s.demon_step_period = 12;
    s.hits_to_kill = 2;
    s.time_bonus = 300000;
    s.bullet_x = 800;
    s.bullet_y = 800;
    return s;
}

// A player alone at (x, y) in the given facing; every other field as at program start.
inline GameState player_at(float x, float y, float facing)
{
    GameState s;
    s.player_x = x;
    s.player_y = y;
    s.facing = facing;
    return s;
}

// The frame loop from the given state, until the scenario's script stops it.
inline headless::Outcome play(headless::Scenario& scenario, GameState& s)
{
    return scenario.run([&] {
        set_screen_mode();
        play_level(s);
    });
}

// A whole game from program start: "1" ends the title wait and is read by the speed menu (200
// polls per frame); the level intro's wait runs out on the virtual clock. Frame 1 is the first
// frame of level 1.
inline headless::Scenario& from_start(headless::Scenario& scenario)
{
    return scenario.press_at_next_wait("1").press_at_next_wait("");
}

// The pixels of the rectangle from (x, y), one string per row, each colour shown by its
// legend character and any other as '?'.
inline std::vector<std::string> picture(const Page& page, int x, int y, int width, int height,
                                        const std::map<int, char>& legend)
{
    std::vector<std::string> rows;
    for (int row = y; row < y + height; ++row) {
        std::string line;
        for (int column = x; column < x + width; ++column) {
            const auto found = legend.find(page.at(column, row));
            line += found == legend.end() ? '?' : found->second;
        }
        rows.push_back(line);
    }
    return rows;
}

} // namespace staging
