// The brindlemoor-scores program: the run-time layer runs this main routine on the program
// thread, on its start-up text page.
#include "runtime.h"
#include "viewer.h"

void program_main()
{
    ViewerMain();
}
