// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void church(GameState&) {}
void magic_temple(GameState&) {}
void start_building(GameState&) {}
bool home_and_door(GameState&) { return false; }
void final_house_outside(GameState&) {}
void final_house_interior(GameState&) {}
void empty_house_outside(GameState&) {}
void empty_house_interior(GameState&) {}
void room_change(GameState&) {}
