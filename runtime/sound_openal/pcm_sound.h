// Sound files decoded into memory at the output rate, ready for an OpenAL buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rate at which every sound is handed to OpenAL.
inline constexpr int output_rate = 44100;

// 16-bit samples, interleaved when stereo.
struct PcmSound {
    int channels = 0; // 1 or 2
    int rate = 0;     // frames per second
    std::vector<int16_t> samples;
};

// The whole Ogg Vorbis file, mono or stereo (more channels are mixed down to two); nothing when
// the file is missing, is no regular file or too large (sound_file.h), is no Ogg Vorbis, is
// damaged before its first sample, holds none, or is longer than ten minutes or than its size
// can hold (ogg_decoder.cpp).
std::optional<PcmSound> decode_ogg_file(const std::string& file);

// Whether decode_ogg_file would give a sound, found from the file's headers, the length its
// last page states and its first sample.
bool holds_ogg_sound(const std::string& file);

// The same sound at output_rate; a sound already at that rate comes back as it is.
PcmSound resample_to_output_rate(PcmSound sound);
