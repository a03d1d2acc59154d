// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void draw_player(GameState&) {}
void glide_step(GameState&) {}
void move_key(GameState&, float) {}
