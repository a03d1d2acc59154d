// Reading a sound file whole, with what can be checked before a byte is read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Far above any sound a game holds in memory: ten minutes of stereo at Vorbis's top quality
// take about 40 MB.
inline constexpr size_t max_sound_file_bytes = size_t{64} << 20;

// The file's bytes; nothing when it is missing, no regular file (a folder, a FIFO, a device),
// larger than max_sound_file_bytes or unreadable. Never waits for a writer.
std::optional<std::string> read_sound_file(const std::string& file);
