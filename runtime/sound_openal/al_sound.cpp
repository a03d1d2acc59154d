/*
 * Turns a sound file into an OpenAL buffer with one source attached, then drives that source.
 * Loading goes through decode, upload, source and attachment, and a failure after the buffer
 * exists deletes it again. An AlSound is only a pair of names passed by value, so freeing one copy
 * ends them all.
 */
#include "al_sound.h"

#include <climits>

#include "pcm_sound.h"

namespace {

// The context's error flag is shared with the other thread that plays sounds, so failures
// are read from the objects themselves: a name that is no object, a buffer that is too short.
std::optional<ALuint> upload_buffer(const PcmSound& pcm) {
    const size_t bytes = pcm.samples.size() * sizeof(int16_t);
    // alBufferData takes a signed size and the stored size is read back as an ALint; a larger
    // count would fit neither.
    if (bytes > INT_MAX) return std::nullopt;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (buffer == 0 || !alIsBuffer(buffer)) return std::nullopt;
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 pcm.samples.data(), static_cast<ALsizei>(bytes), output_rate);
    ALint stored = 0;
    alGetBufferi(buffer, AL_SIZE, &stored);
    // A new buffer has size 0, so a refused upload shows as a mismatch.
    if (stored != static_cast<ALint>(bytes)) {
        alDeleteBuffers(1, &buffer);
        return std::nullopt;
    }
    return buffer;
}

} // namespace

std::optional<AlSound> load_al_sound(const std::string& file) {
    const std::optional<PcmSound> pcm = decode_ogg_file(file);
    if (!pcm) return std::nullopt;
    const std::optional<ALuint> buffer = upload_buffer(*pcm);
    if (!buffer) return std::nullopt;
    AlSound sound{0, *buffer};
    alGenSources(1, &sound.source);
    if (sound.source == 0 || !alIsSource(sound.source)) {
        alDeleteBuffers(1, &sound.buffer);
        return std::nullopt;
    }
    alSourcei(sound.source, AL_BUFFER, static_cast<ALint>(sound.buffer));
    return sound;
}

void play_al_sound(AlSound sound, bool looped) {
    alSourcei(sound.source, AL_LOOPING, looped ? AL_TRUE : AL_FALSE);
    alSourcePlay(sound.source);
}

void stop_al_sound(AlSound sound) {
    alSourceStop(sound.source);
}

bool al_sound_finished(AlSound sound) {
    ALint state = AL_STOPPED;
    alGetSourcei(sound.source, AL_SOURCE_STATE, &state);
    // A source that was never played also counts as finished.
    return state != AL_PLAYING;
}

void free_al_sound(AlSound sound) {
    alSourceStop(sound.source);
    // The source goes first: OpenAL refuses to delete a buffer still attached to one.
    alDeleteSources(1, &sound.source);
    alDeleteBuffers(1, &sound.buffer);
}
