// Ogg Vorbis decoding with stb_vorbis, whose whole implementation is compiled here (its folder
// is a system include folder, which keeps its warnings out of ours).
//
// stb_vorbis trusts what a file says, so what is cheap is checked first: the file itself
// (sound_file.h), its pages (ogg_pages.h), its headers (vorbis_headers.h) and its length.
#include "pcm_sound.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "ogg_pages.h"
#include "sound_file.h"
#include "vorbis_headers.h"

#include <stb_vorbis.h>

namespace {

constexpr int chunk_frames = 4096;

// stb_vorbis takes all its memory from one block of ours: the tables of the stream (real
// streams need 100 to 800 KB, the most with many channels), its scratch while decoding, and
// the comments. It can take no more, and a failed open frees nothing it half set up.
constexpr size_t decoder_table_bytes = size_t{4} << 20;
// Each comment and the vendor's name are kept with a terminator, rounded up to 8 bytes, and
// the comments are listed by pointer.
constexpr size_t bytes_per_comment = 16;

// The longest sound kept: ten minutes.
constexpr uint64_t max_seconds = 10 * 60;
// A load costs in samples: those decoded on every channel, or, from a rate below the output
// rate, the up to five and a half times as many that resampling makes. A packet of two bytes
// can stand for 4096 frames on every channel, so a damaged file of a few kilobytes could cost
// seconds and gigabytes. Real streams bring a byte of file for every 5 to 50 samples of cost; only
// long digital silence brings fewer. Beyond the first 2M samples (a quarter of a minute of
// stereo), a file must bring a byte for every 64.
constexpr uint64_t free_samples = uint64_t{1} << 21;
constexpr uint64_t samples_per_file_byte = 64;

// stb_vorbis fills its one CRC table anew at every open and reads it while it looks for the
// last page; the program thread and the one-shot player's worker may both be opening a file.
std::mutex crc_table_mutex;

struct FreeMemory {
    void operator()(char* memory) const { std::free(memory); }
};

// The frames a sound may hold: ten minutes, and no more than the size of its file pays for.
uint64_t frames_allowed(const VorbisHeaders& headers, size_t file_bytes) {
    const uint64_t rate = headers.rate;
    const uint64_t samples = free_samples + samples_per_file_byte * file_bytes;
    // A frame costs a sample on each channel, and more when resampling makes more frames.
    const uint64_t frames = samples / static_cast<uint64_t>(headers.channels) * rate /
                            std::max<uint64_t>(rate, output_rate);
    return std::min(max_seconds * rate, frames);
}

// A sound file opened for decoding: its bytes, checked, and stb_vorbis reading them.
class OggStream {
public:
    explicit OggStream(const std::string& file);
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // nullptr when the file is missing, no Ogg Vorbis, damaged in its headers or too long.
    stb_vorbis* vorbis() const { return vorbis_; }
    const VorbisHeaders& headers() const { return headers_; }
    uint64_t max_frames() const { return max_frames_; }
    // As the last page tells, 0 when it doesn't.
    uint64_t stated_frames() const { return stated_frames_; }

private:
    bool open(const std::string& file);

    std::string bytes_;
    VorbisHeaders headers_;
    std::unique_ptr<char, FreeMemory> memory_;
    stb_vorbis* vorbis_ = nullptr; // in memory_, so there is nothing to close
    uint64_t max_frames_ = 0;
    uint64_t stated_frames_ = 0;
};

OggStream::OggStream(const std::string& file) {
    if (!open(file)) vorbis_ = nullptr;
}

bool OggStream::open(const std::string& file) {
    std::optional<std::string> bytes = read_sound_file(file);
    if (!bytes || !is_whole_ogg(*bytes)) return false;
    bytes_ = std::move(*bytes);
    const std::optional<VorbisHeaders> headers = check_vorbis_headers(bytes_);
    if (!headers) return false;
    headers_ = *headers;

    const size_t memory_bytes = decoder_table_bytes + headers_.comment_bytes +
                                bytes_per_comment * (headers_.comments + 1);
    memory_.reset(static_cast<char*>(std::calloc(memory_bytes, 1)));
    if (!memory_) return false;
    const stb_vorbis_alloc memory{memory_.get(), static_cast<int>(memory_bytes)};
    int error = 0;
    const std::lock_guard crc_table_lock(crc_table_mutex);
    vorbis_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes_.data()),
                                     static_cast<int>(bytes_.size()), &error, &memory);
    if (!vorbis_) return false;

    max_frames_ = frames_allowed(headers_, bytes_.size());
    stated_frames_ = stb_vorbis_stream_length_in_samples(vorbis_);
    return stated_frames_ <= max_frames_;
}

int output_channels(const OggStream& stream) {
    return std::min(stream.headers().channels, 2);
}

// False when the stream turns out longer than it may be.
bool read_all_frames(const OggStream& stream, PcmSound& sound) {
    const auto channels = static_cast<size_t>(sound.channels);
    sound.samples.reserve(std::min(stream.stated_frames(), stream.max_frames()) * channels);
    std::vector<short> chunk(chunk_frames * channels);
    uint64_t frames_read = 0;
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(
            stream.vorbis(), sound.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) return true;
        frames_read += static_cast<uint64_t>(frames);
        if (frames_read > stream.max_frames()) return false;
        sound.samples.insert(sound.samples.end(), chunk.begin(),
                             chunk.begin() + static_cast<ptrdiff_t>(frames * channels));
    }
}

} // namespace

std::optional<PcmSound> decode_ogg_file(const std::string& file) {
    const OggStream stream(file);
    if (!stream.vorbis()) return std::nullopt;
    PcmSound sound{output_channels(stream), static_cast<int>(stream.headers().rate), {}};
    if (!read_all_frames(stream, sound) || sound.samples.empty()) return std::nullopt;
    return sound;
}

bool holds_ogg_sound(const std::string& file) {
    const OggStream stream(file);
    short first_frame[2];
    return stream.vorbis() &&
           stb_vorbis_get_samples_short_interleaved(stream.vorbis(), 2, first_frame, 2) > 0;
}
