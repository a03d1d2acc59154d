// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

bool demon_section(GameState&) { return false; }
