// Sound files that crashed, hung or exhausted the game before their kind was checked: things
// that are no file of sound under a sound's name.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace sound_test {

struct UnreadableFile {
    const char* name;
    // Makes it at the path, in place of whatever is there.
    std::function<void(const std::filesystem::path&)> make;
};

const std::vector<UnreadableFile>& unreadable_files();

} // namespace sound_test
