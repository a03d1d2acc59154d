// Placeholder: replaced by the real implementation.
#include "runtime.h"
#include "sections.h"

void free_spell_book(GameState&) {}
void spell_book_for_sale(GameState&) {}
void heart(GameState&) {}
void speed_boots(GameState&) {}
void gun_pickup(GameState&) {}
void grenade_pack(GameState&) {}
