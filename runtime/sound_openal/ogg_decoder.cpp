// Ogg Vorbis decoding with stb_vorbis, whose whole implementation is compiled here (its folder
// is a system include folder, which keeps its warnings out of ours).
#include "pcm_sound.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "ogg_pages.h"
#include "sound_file.h"

#include <stb_vorbis.h>

namespace {

// A corrupt header may claim any length; reserving is only a hint, so it is capped.
constexpr unsigned max_reserved_frames = 10 * 60 * 48000;
constexpr int chunk_frames = 4096;

// Rates outside this range are taken for corruption rather than sound.
constexpr unsigned min_rate = 1000;
constexpr unsigned max_rate = 384000;

struct VorbisCloser {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};
using Vorbis = std::unique_ptr<stb_vorbis, VorbisCloser>;

void read_all_frames(stb_vorbis* vorbis, PcmSound& sound) {
    const unsigned reserved =
        std::min(stb_vorbis_stream_length_in_samples(vorbis), max_reserved_frames);
    sound.samples.reserve(static_cast<size_t>(reserved) * sound.channels);
    std::vector<short> chunk(static_cast<size_t>(chunk_frames) * sound.channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(
            vorbis, sound.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        sound.samples.insert(sound.samples.end(), chunk.begin(),
                             chunk.begin() + static_cast<ptrdiff_t>(frames) * sound.channels);
    }
}

// The decoder over the file's bytes, once its pages and its stream check out; nullptr else.
// The bytes must outlive it.
Vorbis open_checked(const std::string& ogg) {
    if (ogg.size() > INT_MAX || !is_whole_ogg(ogg)) return nullptr;
    int error = 0;
    Vorbis vorbis(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(ogg.data()),
                                         static_cast<int>(ogg.size()), &error, nullptr));
    if (!vorbis) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels < 1 || info.sample_rate < min_rate || info.sample_rate > max_rate)
        return nullptr;
    return vorbis;
}

} // namespace

std::optional<PcmSound> decode_ogg_file(const std::string& file) {
    const std::string ogg = read_sound_file(file).value_or("");
    const Vorbis vorbis = open_checked(ogg);
    if (!vorbis) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    PcmSound sound{std::min(info.channels, 2), static_cast<int>(info.sample_rate), {}};
    read_all_frames(vorbis.get(), sound);
    if (sound.samples.empty()) return std::nullopt;
    return sound;
}

bool holds_ogg_sound(const std::string& file) {
    const std::string ogg = read_sound_file(file).value_or("");
    const Vorbis vorbis = open_checked(ogg);
    short first_frame[2];
    return vorbis && stb_vorbis_get_samples_short_interleaved(vorbis.get(), 2, first_frame, 2) > 0;
}
