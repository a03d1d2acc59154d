// A program that links no sound library runs silent. These definitions are weak: the sound
// library's own replace them.
#include "../host.h"
#include "../sound_openal/sound_device.h"

__attribute__((weak)) void host_sound_open() {}

__attribute__((weak)) int32_t host_sound_load(const std::string&) {
    return 0;
}

__attribute__((weak)) void host_sound_play(int32_t, bool) {}

__attribute__((weak)) void host_sound_stop(int32_t) {}

__attribute__((weak)) void host_sound_play_file_once(const std::string&) {}

__attribute__((weak)) void host_sound_close() {}
