// Directions by `facing` (1 west, 2 east, 3 up, 4 down), shared by everything that flies in
// the player's current facing. Any other value means no direction: nothing moves or is placed.
#pragma once

#include "game_state.h"

// One pixel in the given facing.
inline void step_in_facing(float facing, float& x, float& y)
{
    if (facing == 1) x = x - 1;
    if (facing == 2) x = x + 1;
    if (facing == 3) y = y - 1;
    if (facing == 4) y = y + 1;
}

// Where a thrown grenade or holy cross starts: beside the figure, on the side away from its gun.
inline void place_at_throw_start(const GameState& s, float& x, float& y)
{
    if (s.facing == 1) { x = s.player_x;     y = s.player_y + 1; }
    if (s.facing == 2) { x = s.player_x;     y = s.player_y + 6; }
    if (s.facing == 3) { x = s.player_x + 1; y = s.player_y;     }
    if (s.facing == 4) { x = s.player_x + 6; y = s.player_y;     }
}
