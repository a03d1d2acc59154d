/*
 * Puts each input through two comparisons, one through a file and one in memory, and aborts on a
 * mismatch so that the fuzzer reports the input. The file is shared by all calls, so a process
 * must check its inputs one at a time.
 */
#include "sound_fuzz_checks.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "ogg_pages.h"
#include "pcm_sound.h"
#include "vorbis_headers.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sound_test {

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
        // Opening this link opens the unlinked file anew, with a read position of its own at the
        // start.
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    void write(const uint8_t* data, size_t size) const {
        const auto written = static_cast<size_t>(pwrite(fd_, data, size, 0));
        // The file is reused, so it is cut to the new size: 10 bytes written over 50 would
        // otherwise keep 40 old ones.
        if (written != size || ftruncate(fd_, static_cast<off_t>(size)) != 0) std::abort();
    }

    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

void check_decoder_and_host_agree(const uint8_t* data, size_t size) {
    static const FuzzFile file;
    file.write(data, size);
    const bool decodes = decode_ogg_file(file.path()).has_value();
    if (decodes != holds_ogg_sound(file.path())) std::abort();
}

void check_stb_vorbis_opens_what_passes(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The demand runs one way: a file that fails either check may still open in stb_vorbis.
    if (!is_whole_ogg(bytes) || !check_vorbis_headers(bytes)) return;
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(data, static_cast<int>(size), &error, nullptr);
    if (!vorbis) std::abort();
    stb_vorbis_close(vorbis);
}

} // namespace

void check_sound_file(const uint8_t* data, size_t size) {
    check_decoder_and_host_agree(data, size);
    check_stb_vorbis_opens_what_passes(data, size);
}

} // namespace sound_test
