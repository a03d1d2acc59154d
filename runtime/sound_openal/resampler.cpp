// Rate conversion with speexdsp, so every OpenAL buffer plays at the output rate.
#include "pcm_sound.h"

#include <memory>

#include <speex/speex_resampler.h>

namespace {

// Speex's default quality, clean for music. It costs several times the decoding (a 48 kHz file
// takes four times as long to load), but the game's own files come at the output rate.
constexpr int resampler_quality = SPEEX_RESAMPLER_QUALITY_DEFAULT;

struct ResamplerDestroyer {
    void operator()(SpeexResamplerState* state) const { speex_resampler_destroy(state); }
};

} // namespace

PcmSound resample_to_output_rate(PcmSound sound) {
    if (sound.rate == output_rate) return sound;
    const auto channels = static_cast<spx_uint32_t>(sound.channels);
    int error = 0;
    std::unique_ptr<SpeexResamplerState, ResamplerDestroyer> resampler(speex_resampler_init(
        channels, static_cast<spx_uint32_t>(sound.rate), output_rate, resampler_quality, &error));
    if (!resampler) return {};

    // Skipping the filter's leading zeros and feeding as many trailing ones as it lags keeps
    // the sound in place and whole.
    speex_resampler_skip_zeros(resampler.get());
    const spx_uint32_t frames = sound.samples.size() / channels;
    const spx_uint32_t latency = speex_resampler_get_input_latency(resampler.get());
    sound.samples.resize(sound.samples.size() + static_cast<size_t>(latency) * channels, 0);

    spx_uint32_t in_frames = frames + latency;
    spx_uint32_t out_frames = static_cast<spx_uint32_t>(
        static_cast<uint64_t>(frames) * output_rate / static_cast<uint64_t>(sound.rate));
    PcmSound resampled{sound.channels, output_rate,
                       std::vector<int16_t>(static_cast<size_t>(out_frames) * channels)};
    speex_resampler_process_interleaved_int(resampler.get(), sound.samples.data(), &in_frames,
                                            resampled.samples.data(), &out_frames);
    resampled.samples.resize(static_cast<size_t>(out_frames) * channels);
    return resampled;
}
