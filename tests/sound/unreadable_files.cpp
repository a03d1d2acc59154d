#include "unreadable_files.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "sound_file.h"
#include "sound_test_support.h"

namespace fs = std::filesystem;

namespace sound_test {

namespace {

std::string game_sound() {
    return read_file(program_folder() / "gun.ogg");
}

void write_over(const fs::path& file, const std::string& bytes) {
    fs::remove_all(file);
    write_file(file, bytes);
}

// The game's own sound, grown past the size bound without taking room on the disk.
void make_oversized(const fs::path& file) {
    write_over(file, game_sound());
    fs::resize_file(file, max_sound_file_bytes + 1);
}

} // namespace

const std::vector<UnreadableFile>& unreadable_files() {
    static const std::vector<UnreadableFile> files = {
        {"folder",
         [](const fs::path& file) {
             fs::remove_all(file);
             fs::create_directory(file);
         }},
        {"fifo",
         [](const fs::path& file) {
             fs::remove_all(file);
             ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         }},
        {"endless_device",
         [](const fs::path& file) {
             fs::remove_all(file);
             fs::create_symlink("/dev/zero", file);
         }},
        {"larger_than_any_sound", make_oversized},
    };
    return files;
}

} // namespace sound_test
