// Checks shared by the weapon tests: sounds played and demon slots placed out of the way.
#pragma once

#include <algorithm>
#include <string>

#include "game_state.h"
#include "headless.h"

namespace weapon_checks {

// How often the file was played once without a handle.
inline int plays_of(const headless::Outcome& outcome, const std::string& file)
{
    return static_cast<int>(std::count_if(outcome.sounds.begin(), outcome.sounds.end(),
                                          [&](const headless::SoundEvent& event) {
                                              return event.op == "once" && event.file == file;
                                          }));
}

// How many effects were played once, whatever their files.
inline int effects_played(const headless::Outcome& outcome)
{
    return static_cast<int>(std::count_if(
        outcome.sounds.begin(), outcome.sounds.end(),
        [](const headless::SoundEvent& event) { return event.op == "once"; }));
}

// Every demon slot at one place, far from whatever a test aims at.
inline void park_demons(GameState& s, float x, float y)
{
    for (int slot = 1; slot <= 6; ++slot) {
        s.demon_x(slot) = x;
        s.demon_y(slot) = y;
    }
}

} // namespace weapon_checks
