// A sound's name that is no regular file is refused before it is opened: opening a device can
// act on it. Whether the name was opened shows in inotify's events for it.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "sound_file.h"
#include "sound_test_support.h"

namespace fs = std::filesystem;
using namespace sound_test;

namespace {

// Tells whether the path was opened since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const fs::path& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(inotify_add_watch(fd_, path.c_str(), IN_OPEN), 0) << path;
    }
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool opened() const {
        alignas(inotify_event) char events[4096];
        return read(fd_, events, sizeof events) > 0;
    }

private:
    int fd_;
};

struct SpecialFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const SpecialFile& file, std::ostream* out) {
    *out << file.name;
}

const SpecialFile special_files[] = {
    {"folder", [](const fs::path& path) { fs::create_directory(path); }},
    {"fifo", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
};

class SpecialFileTest : public testing::TestWithParam<SpecialFile> {};

TEST_P(SpecialFileTest, IsRefusedUnopened) {
    const fs::path path = temp_folder() / GetParam().name;
    GetParam().make(path);
    const OpenWatch watch(path);
    EXPECT_FALSE(read_sound_file(path));
    EXPECT_FALSE(watch.opened());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest, testing::ValuesIn(special_files),
                         [](const auto& info) { return std::string(info.param.name); });

// The watch itself sees an open.
TEST(SpecialFileTest, AnOpenShows) {
    const fs::path path = temp_folder() / "sound.ogg";
    write_file(path, "OggS");
    const OpenWatch watch(path);
    EXPECT_TRUE(read_sound_file(path));
    EXPECT_TRUE(watch.opened());
}

} // namespace
