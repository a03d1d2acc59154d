// Sound files decoded into memory at the output rate, ready for an OpenAL buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rate at which every sound is handed to OpenAL.
inline constexpr int output_rate = 44100;

// 16-bit samples at output_rate, interleaved when stereo.
struct PcmSound {
    int channels = 0; // 1 or 2
    std::vector<int16_t> samples;
};

// The whole Ogg Vorbis file, mono or stereo (more channels are brought down to two), brought to
// output_rate; nothing when the file is missing, is no regular file or too large (sound_file.h),
// is no Ogg Vorbis of one stream, is damaged before its first sample or holds none. Decoding
// stops where the stream says it ends, at ten minutes, or where the file's size runs out
// (ogg_decoder.cpp), whichever comes first.
std::optional<PcmSound> decode_ogg_file(const std::string& file);

// Whether decode_ogg_file would give a sound, found from the file's pages and headers and its
// first sample.
bool holds_ogg_sound(const std::string& file);
