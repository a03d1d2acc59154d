// Any bytes as a sound file, each whole Ogg page at their start given its right checksum, so
// that damage gets past the page check to the headers and the decoder. Loading the file (read,
// decoded, brought to the output rate) must not crash, hang, leak or run out of memory, and a
// file that decodes must be a sound for the headless host too.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ogg_mending.h"
#include "pcm_sound.h"

namespace {

// A file of this process's own, removed when it ends.
class FuzzFile {
public:
    FuzzFile() : name_((std::filesystem::temp_directory_path() / "sound-fuzz-XXXXXX").string()) {
        const int fd = mkstemp(name_.data());
        if (fd < 0) std::abort();
        close(fd);
    }
    ~FuzzFile() { unlink(name_.c_str()); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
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
    std::ofstream(file.name(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::optional<PcmSound> sound = decode_ogg_file(file.name());
    const bool holds_sound = holds_ogg_sound(file.name());
    if (sound && !holds_sound) std::abort();
    if (sound) resample_to_output_rate(std::move(*sound));
    return 0;
}
