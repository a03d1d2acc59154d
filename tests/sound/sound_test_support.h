// Helpers of the sound tests: fixture files made with sox, and what OpenAL Soft's wave writer
// recorded of the sound output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sound_test {

// A fresh folder of this test process, removed when the process ends.
const std::filesystem::path& temp_folder();

// The built game's folder, where the build puts its sounds.
std::filesystem::path program_folder();

// Makes an Ogg Vorbis file with sox: RATE and CHANNELS of the file, then sox effects (the
// synth effect first), and sox's options for the output (-C for the quality, say). Fails the
// test when sox fails.
std::filesystem::path make_ogg(const std::string& name, int rate, int channels,
                               const std::string& effects, const std::string& options = "");

void write_file(const std::filesystem::path& file, const std::string& bytes);
std::string read_file(const std::filesystem::path& file);

// The most memory the process has held at once so far.
size_t peak_memory_bytes();

// Points OpenAL Soft (through ALSOFT_CONF, before its first use in this process) at a
// configuration file holding the given lines.
void configure_openal(const std::string& lines);

// The sound output as recorded: interleaved samples.
struct Recording {
    int channels = 0;
    int rate = 0;
    int bits_per_sample = 0;
    std::vector<float> samples;

    double seconds() const;
    // Time in which a 10 ms stretch is louder than -40 dB.
    double audible_seconds() const;
    // Time since the last such stretch; all of it when there was none.
    double quiet_seconds_at_end() const;
    // Sum of the squares of all samples.
    double energy() const;
    // RMS level over the audible stretches.
    double audible_rms() const;
};

// Reads a WAV file of 32-bit float samples.
Recording read_recording(const std::filesystem::path& file);

// The same while the writer still writes it: the file as far as it has got, no checks; nothing
// before the writer's first write.
Recording peek_recording(const std::filesystem::path& file);

} // namespace sound_test
