#include "leak_check.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRINDLEMOOR_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRINDLEMOOR_ASAN 1
#endif

#if defined(BRINDLEMOOR_ASAN)
#include <sanitizer/lsan_interface.h>

void check_leaks_before_gl_unloads() {
    __lsan_do_leak_check();
}

// freeglut's X input set-up of each window loses a block when the window is destroyed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libXi.so\n";
}
#else
void check_leaks_before_gl_unloads() {}
#endif
