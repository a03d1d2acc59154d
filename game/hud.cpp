// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void hud_text_rows(GameState&) {}
void clock_step(GameState&) {}
void hud_gauges(GameState&) {}
