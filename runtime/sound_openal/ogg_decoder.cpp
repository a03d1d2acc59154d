// Ogg Vorbis decoding with stb_vorbis (stb_vorbis.cpp).
//
// stb_vorbis trusts what a file says, so the file is checked first: as a file (sound_file.h),
// page by page (ogg_pages.h) and header by header (vorbis_headers.h). What it then costs to
// decode follows the frames it yields, which are bounded below.
#include "pcm_sound.h"

#include <algorithm>
#include <mutex>

#include "ogg_pages.h"
#include "resampler.h"
#include "sound_file.h"
#include "vorbis_headers.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

constexpr int chunk_frames = 4096;

// The longest sound kept: ten minutes.
constexpr uint64_t max_seconds = 10 * 60;
// The most samples (frames times channels) a byte of a file's audio packets may bring. An
// encoder makes the most of a byte from digital silence on many channels at its lowest quality:
// about 5200 at 48 to 192 kHz on eight channels. A file's packets can be empty, and stb_vorbis
// decodes an empty packet into a whole block on every channel, up to 32768 samples for the one
// byte that laces it: without this bound a few kilobytes could cost a ten-minute sound.
constexpr uint64_t samples_per_audio_byte = 8192;

// stb_vorbis fills its one CRC table anew at every open and reads it while it looks for the
// last page; the program thread and the one-shot player's worker may both be opening a file.
std::mutex crc_table_mutex;

// A sound file opened for decoding: its bytes, checked, and stb_vorbis reading them.
class OggStream {
public:
    explicit OggStream(const std::string& file);
    ~OggStream() { stb_vorbis_close(vorbis_); }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // nullptr when the file is missing, no Ogg Vorbis of one stream or damaged in its headers.
    stb_vorbis* vorbis() const { return vorbis_; }
    const VorbisHeaders& headers() const { return headers_; }
    // Where decoding stops: where the stream says it ends, at ten minutes, or where the bytes
    // of its audio packets run out.
    uint64_t max_frames() const { return max_frames_; }

private:
    bool checks_out();

    std::string bytes_;
    VorbisHeaders headers_;
    uint64_t max_frames_ = 0;
    stb_vorbis* vorbis_ = nullptr;
};

OggStream::OggStream(const std::string& file) {
    std::optional<std::string> bytes = read_sound_file(file);
    if (!bytes) return;
    bytes_ = std::move(*bytes);
    if (!checks_out()) return;
    const std::lock_guard crc_table_lock(crc_table_mutex);
    int error = 0;
    vorbis_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes_.data()),
                                     static_cast<int>(bytes_.size()), &error, nullptr);
}

bool OggStream::checks_out() {
    if (!is_whole_ogg(bytes_)) return false;
    const std::optional<VorbisHeaders> headers = check_vorbis_headers(bytes_);
    const std::optional<uint64_t> stated = stated_frames(bytes_);
    if (!headers || !stated) return false;
    headers_ = *headers;
    const uint64_t audio_bytes = bytes_.size() - headers_.bytes;
    const auto channels = static_cast<uint64_t>(headers_.channels);
    max_frames_ = std::min({*stated, max_seconds * headers_.rate,
                            samples_per_audio_byte * audio_bytes / channels});
    return max_frames_ > 0;
}

int output_channels(const OggStream& stream) {
    return std::min(stream.headers().channels, 2);
}

} // namespace

std::optional<PcmSound> decode_ogg_file(const std::string& file) {
    const OggStream stream(file);
    if (!stream.vorbis()) return std::nullopt;
    PcmSound sound{output_channels(stream), {}};
    const auto channels = static_cast<size_t>(sound.channels);
    const auto rate = static_cast<int>(stream.headers().rate);
    sound.samples.reserve(Resampler::output_frames(stream.max_frames(), rate) * channels);
    Resampler resampler(sound.channels, rate);
    std::vector<int16_t> chunk(chunk_frames * channels);
    for (uint64_t frames_left = stream.max_frames(); frames_left > 0;) {
        const auto wanted = static_cast<int>(std::min<uint64_t>(chunk_frames, frames_left));
        const int frames = stb_vorbis_get_samples_short_interleaved(
            stream.vorbis(), sound.channels, chunk.data(), wanted * sound.channels);
        if (frames <= 0) break;
        frames_left -= static_cast<uint64_t>(frames);
        resampler.convert(std::span(chunk).first(static_cast<size_t>(frames) * channels),
                          sound.samples);
    }
    resampler.finish(sound.samples);
    if (sound.samples.empty()) return std::nullopt;
    return sound;
}

bool holds_ogg_sound(const std::string& file) {
    const OggStream stream(file);
    short first_frame[2];
    return stream.vorbis() &&
           stb_vorbis_get_samples_short_interleaved(stream.vorbis(), 2, first_frame, 2) > 0;
}
