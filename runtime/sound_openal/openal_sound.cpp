// The programs' sound output: OpenAL Soft on the default device.
//
// Loaded sounds stay until the output closes; their handles are indexes into a table, from 1.
// Sounds played once are loaded, played and freed by a worker thread (one_shot_player.h). Both
// threads share the one context, which is current for the whole process.
//
// These definitions replace the silent ones of the real host when the game links this library.
#include <memory>
#include <vector>

#include <AL/alc.h>

#include "host.h"
#include "al_sound.h"
#include "one_shot_player.h"
#include "sound_device.h"

namespace {

struct SoundOutput {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<AlSound> loaded; // handle h is loaded[h - 1]
    std::unique_ptr<OneShotPlayer> one_shot;
};

// Never destroyed: a program that ends without closing must not tear down OpenAL objects
// behind the library's back at exit.
SoundOutput& output = *new SoundOutput;

bool is_open() {
    return output.context != nullptr;
}

const AlSound* find_loaded(int32_t handle) {
    if (handle < 1 || static_cast<size_t>(handle) > output.loaded.size()) return nullptr;
    return &output.loaded[static_cast<size_t>(handle) - 1];
}

void close_device() {
    alcMakeContextCurrent(nullptr);
    if (output.context) alcDestroyContext(output.context);
    if (output.device) alcCloseDevice(output.device);
    output.context = nullptr;
    output.device = nullptr;
}

} // namespace

void host_sound_open() {
    if (is_open()) return;
    output.device = alcOpenDevice(nullptr);
    if (!output.device) return;
    output.context = alcCreateContext(output.device, nullptr);
    if (!output.context || !alcMakeContextCurrent(output.context)) {
        close_device();
        return;
    }
    output.one_shot = std::make_unique<OneShotPlayer>();
}

int32_t host_sound_load(const std::string& file) {
    if (!is_open()) return 0;
    const std::optional<AlSound> sound = load_al_sound(file);
    if (!sound) return 0;
    output.loaded.push_back(*sound);
    return static_cast<int32_t>(output.loaded.size());
}

void host_sound_play(int32_t handle, bool looped) {
    if (const AlSound* sound = find_loaded(handle)) play_al_sound(*sound, looped);
}

void host_sound_stop(int32_t handle) {
    if (const AlSound* sound = find_loaded(handle)) stop_al_sound(*sound);
}

void host_sound_play_file_once(const std::string& file) {
    if (output.one_shot) output.one_shot->play(file);
}

void host_sound_close() {
    if (!is_open()) return;
    output.one_shot.reset();
    for (const AlSound sound : output.loaded) free_al_sound(sound);
    output.loaded.clear();
    close_device();
}
