// Under AddressSanitizer, the leak check of the run's end, done early: the GL driver is unloaded
// at the end and leaves allocations the checker can no longer place. Call it while the driver
// is still loaded; it does nothing in other builds and after its first call.
#pragma once

void check_leaks_before_gl_unloads();
