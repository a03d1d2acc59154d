// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void spell_step(GameState&) {}
void bullet_step(GameState&) {}
void fire_key(GameState&) {}
void spell_key(GameState&) {}
