// What the fuzz targets over sound files ask of every input.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sound_test {

// Loads the bytes as a sound file the way the game does. Aborts when the decoder and the
// headless host's check disagree on whether it is a sound, and when stb_vorbis cannot open a
// file that the page and header checks let through: the checks and the decoder then read a
// header differently. Crashes, hangs, leaks and exhaustion are the fuzzer's to see.
void check_sound_file(const uint8_t* data, size_t size);

} // namespace sound_test
