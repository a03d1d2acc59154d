// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void grenade_step(GameState&) {}
void grenade_key(GameState&) {}
