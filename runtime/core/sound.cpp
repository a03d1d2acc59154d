// The sound operations: handle 0 means no sound and is never passed to the host. In a file of
// their own so that a program that plays nothing links no sound calls from here.
#include "internal.h"

namespace {

void with_sound(int32_t handle, SourceLine at, void (*action)(int32_t))
{
    run_step(at, [&] {
        if (handle != 0) action(handle);
    });
}

} // namespace

int32_t sound_load(const std::string& file, SourceLine at)
{
    return run_step(at, [&] { return host_sound_load(file); });
}

void sound_play(int32_t handle, SourceLine at)
{
    with_sound(handle, at, [](int32_t h) { host_sound_play(h, false); });
}

void sound_play_looped(int32_t handle, SourceLine at)
{
    with_sound(handle, at, [](int32_t h) { host_sound_play(h, true); });
}

void sound_stop(int32_t handle, SourceLine at) { with_sound(handle, at, host_sound_stop); }

void sound_play_file_once(const std::string& file, SourceLine at)
{
    run_step(at, [&] { host_sound_play_file_once(file); });
}
