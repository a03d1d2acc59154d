// Rate conversion with speexdsp, a chunk at a time, so that every OpenAL buffer plays at the
// output rate and no sound is held twice.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct SpeexResamplerState_;

class Resampler {
public:
    // From interleaved frames of one or two CHANNELS at RATE; a sound at output_rate passes
    // as it is.
    Resampler(int channels, int rate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // The frames that FRAMES at RATE come to at output_rate: at least one for any frame.
    static uint64_t output_frames(uint64_t frames, int rate);

    // Appends the samples, converted, to OUT.
    void convert(std::span<const int16_t> samples, std::vector<int16_t>& out);

    // Appends the sound's last frames to OUT: output_frames of all the frames given, in all.
    void finish(std::vector<int16_t>& out);

private:
    // Converts until the output holds FRAMES_WANTED frames in all or the samples run out.
    void feed(std::span<const int16_t> samples, uint64_t frames_wanted, std::vector<int16_t>& out);

    struct Destroyer {
        void operator()(SpeexResamplerState_* state) const;
    };

    int channels_;
    int rate_;
    uint64_t frames_in_ = 0;
    uint64_t frames_out_ = 0;
    std::unique_ptr<SpeexResamplerState_, Destroyer> state_;
};
