// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void holy_cross_step(GameState&) {}
void holy_aura_step(GameState&) {}
void cross_key(GameState&) {}
