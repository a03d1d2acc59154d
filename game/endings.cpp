// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void game_over(GameState&) {}
void level_complete(GameState&) {}
