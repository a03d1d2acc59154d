// The score viewer's main routine: prints the stored ranking, waits for Enter and ends the
// program. It never returns.
#pragma once

[[noreturn]] void ViewerMain();
