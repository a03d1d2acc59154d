// The brindlemoor program: the run-time layer runs this main routine on the program thread.
#include "runtime.h"
#include "sections.h"

void program_main()
{
    static GameState state;
    game_main(state);
}
