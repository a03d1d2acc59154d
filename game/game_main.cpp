// The game's main routine: start-up once, then levels. Every way back into play goes through
// the level start: the next level, a new game after game over, the secret level.
#include "runtime.h"
#include "sections.h"

void game_main(GameState& s)
{
    start_up(s);
    for (;;) {
        level_start(s);
        switch (play_level(s)) {
        case FrameExit::level_complete: level_complete(s); break;
        case FrameExit::game_over: game_over(s); break;
        case FrameExit::star_portal: break;
        case FrameExit::next_frame: break;
        }
    }
}
