// Any bytes as a sound file, each whole Ogg page at their start given its right checksum, so
// that damage gets past the page check to the headers and the decoder. Loading the file (read,
// decoded, brought to the output rate) must not crash, hang, leak or run out of memory, and a
// file that decodes must be a sound for the headless host too.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ogg_mending.h"
#include "pcm_sound.h"

namespace {

// A file of this process's own, unlinked at once and reached through /proc, so that nothing is
// left behind however the process ends.
class FuzzFile {
public:
    FuzzFile() {
        std::string name = (std::filesystem::temp_directory_path() / "sound-fuzz-XXXXXX").string();
        fd_ = mkstemp(name.data());
        if (fd_ < 0) std::abort();
        unlink(name.c_str());
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    void write(const uint8_t* data, size_t size) const {
        const auto written = static_cast<size_t>(pwrite(fd_, data, size, 0));
        if (written != size || ftruncate(fd_, static_cast<off_t>(size)) != 0) std::abort();
    }

    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int /*seed*/)
{
    std::string bytes(reinterpret_cast<char*>(data), LLVMFuzzerMutate(data, size, max_size));
    sound_test::mend_ogg_pages(bytes);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFile file;
    file.write(data, size);
    const bool decodes = decode_ogg_file(file.path()).has_value();
    if (decodes != holds_ogg_sound(file.path())) std::abort();
    return 0;
}
