// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void name_entry_and_ranking(GameState&, RankingPath) {}
