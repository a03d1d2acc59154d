// The program thread's clocks and its yield of the processor.
#include <sched.h>

#include <chrono>
#include <ctime>

#include "../host.h"

void host_yield() {
    sched_yield();
}

// Taken from the wall clock in local time, so it falls back to 0 at midnight and jumps when the
// clock is set; 01:02:03.5 gives 3723.5.
double host_seconds_since_midnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec * 1e-9;
}

double host_steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
