#include "resampler.h"

#include <algorithm>
#include <array>

#include <speex/speex_resampler.h>

#include "pcm_sound.h"

namespace {

// Speex's default quality, clean for music.
constexpr int resampler_quality = SPEEX_RESAMPLER_QUALITY_DEFAULT;

// What speex gives back at a time, in frames: the sound grows by exactly what it holds, so
// it never outgrows the room its decoder reserved for it.
constexpr size_t scratch_frames = 4096;

} // namespace

void Resampler::Destroyer::operator()(SpeexResamplerState_* state) const {
    speex_resampler_destroy(state);
}

Resampler::Resampler(int channels, int rate) : channels_(channels), rate_(rate) {
    if (rate == output_rate) return;
    int error = 0;
    state_.reset(speex_resampler_init(static_cast<spx_uint32_t>(channels),
                                      static_cast<spx_uint32_t>(rate), output_rate,
                                      resampler_quality, &error));
    // Without its leading zeros the sound starts in place.
    if (state_) speex_resampler_skip_zeros(state_.get());
}

Resampler::~Resampler() = default;

uint64_t Resampler::output_frames(uint64_t frames, int rate) {
    const auto input_rate = static_cast<uint64_t>(rate);
    return (frames * output_rate + input_rate - 1) / input_rate;
}

void Resampler::convert(std::span<const int16_t> samples, std::vector<int16_t>& out) {
    frames_in_ += samples.size() / static_cast<size_t>(channels_);
    if (rate_ == output_rate)
        out.insert(out.end(), samples.begin(), samples.end());
    else
        feed(samples, output_frames(frames_in_, rate_), out);
}

void Resampler::finish(std::vector<int16_t>& out) {
    if (!state_) return;
    // The filter lags: zeros fed after the sound bring out its last frames.
    const auto lag = static_cast<size_t>(speex_resampler_get_input_latency(state_.get())) + 1;
    const std::vector<int16_t> zeros(lag * static_cast<size_t>(channels_), 0);
    const uint64_t wanted = output_frames(frames_in_, rate_);
    while (frames_out_ < wanted) feed(zeros, wanted, out);
}

void Resampler::feed(std::span<const int16_t> samples, uint64_t frames_wanted,
                     std::vector<int16_t>& out) {
    if (!state_) return;
    const auto channels = static_cast<size_t>(channels_);
    std::array<int16_t, scratch_frames * 2> scratch;
    while (!samples.empty() && frames_out_ < frames_wanted) {
        auto in_frames = static_cast<spx_uint32_t>(samples.size() / channels);
        auto out_frames = static_cast<spx_uint32_t>(
            std::min<uint64_t>(scratch_frames, frames_wanted - frames_out_));
        speex_resampler_process_interleaved_int(state_.get(), samples.data(), &in_frames,
                                                scratch.data(), &out_frames);
        out.insert(out.end(), scratch.begin(), scratch.begin() + out_frames * channels);
        frames_out_ += out_frames;
        samples = samples.subspan(in_frames * channels);
    }
}
