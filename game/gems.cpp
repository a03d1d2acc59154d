// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void final_house_gems(GameState&) {}
bool star_portal(GameState&) { return false; }
void level9_gems(GameState&) {}
