// Box tests on the player's or a demon's top-left corner; both bounds are included.
#pragma once

#include "game_state.h"

inline bool within(float value, float low, float high)
{
    return low <= value && value <= high;
}

// A demon slot's corner within `reach` pixels of (x, y) on both axes: a blast or an aura box.
inline bool demon_within(const GameState& s, int slot, float x, float y, float reach)
{
    return within(s.demon_x(slot), x - reach, x + reach)
        && within(s.demon_y(slot), y - reach, y + reach);
}
