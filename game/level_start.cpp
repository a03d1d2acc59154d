// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void level_start(GameState&) {}
