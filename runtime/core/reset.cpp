// Back to the program start, piece by piece: each file resets what it owns.
#include "internal.h"
#include "keys.h"

void core_reset()
{
    close_all_files();
    reset_errors();
    reset_text();
    reset_presentation();
    reset_random();
    key_queue_reset();
}
