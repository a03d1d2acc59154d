// Sound files that crashed, hung or exhausted the game before their kind was checked: a real
// sound with a header field damaged (its page checksums mended, as a tool that rewrites
// headers would leave them), a small file that decodes for long, and things that are no file
// of sound under a sound's name.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sound_test {

struct UnreadableFile {
    const char* name;
    // Makes it at the path, in place of whatever is there.
    std::function<void(const std::filesystem::path&)> make;
};

const std::vector<UnreadableFile>& unreadable_files();

// The small file of a long sound, its length as its last page states it cut to a second.
std::string long_silence_stating_a_second();

} // namespace sound_test
