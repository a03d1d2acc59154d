// Sounds in OpenAL: one source with its own buffer per sound, in the current context.
#pragma once

#include <optional>
#include <string>

#include <AL/al.h>

struct AlSound {
    ALuint source = 0;
    ALuint buffer = 0;
};

// Decodes the whole file and hands it to OpenAL; nothing on any failure.
std::optional<AlSound> load_al_sound(const std::string& file);

// From the start, once or looped.
void play_al_sound(AlSound sound, bool looped);

void stop_al_sound(AlSound sound);

// Played to its end or stopped.
bool al_sound_finished(AlSound sound);

void free_al_sound(AlSound sound);
