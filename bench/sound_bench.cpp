// What loading a long sound costs beyond decoding it: a minute of stereo music, decoded alone
// and loaded whole (decode, rate conversion when needed, upload to OpenAL). OpenAL Soft's null
// output stands in for a sound card.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "host.h"
#include "sound_device.h"

namespace fs = std::filesystem;

namespace {

// A minute of chords and noise, so that the encoder has real work to leave to the decoder;
// made once per run.
std::string minute_of_music(int rate) {
    static std::map<int, std::string> made;
    if (const auto found = made.find(rate); found != made.end()) return found->second;
    const fs::path file =
        fs::temp_directory_path() / ("sound-bench-" + std::to_string(rate) + ".ogg");
    const std::string command = "sox -R -q -r " + std::to_string(rate) + " -c 2 -n " +
                                file.string() +
                                " synth 60 sawtooth 220 sine 331 synth pinknoise mix vol 0.3";
    if (std::system(command.c_str()) != 0) std::abort();
    return made[rate] = file.string();
}

void use_null_output() {
    const fs::path config = fs::temp_directory_path() / "sound-bench.ini";
    std::ofstream(config) << "[general]\ndrivers=null\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
}

void decode_only(benchmark::State& state) {
    const std::string file = minute_of_music(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int channels = 0;
        int rate = 0;
        short* samples = nullptr;
        benchmark::DoNotOptimize(
            stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &samples));
        std::free(samples);
    }
}

void sound_load(benchmark::State& state) {
    const std::string file = minute_of_music(static_cast<int>(state.range(0)));
    use_null_output();
    host_sound_open();
    for (auto _ : state) {
        if (host_sound_load(file) == 0) state.SkipWithError("no sound output");
        // Each loaded sound stays until the output closes.
        state.PauseTiming();
        host_sound_close();
        host_sound_open();
        state.ResumeTiming();
    }
    host_sound_close();
}

} // namespace

BENCHMARK(decode_only)->Arg(44100)->Arg(48000)->Arg(22050)->Unit(benchmark::kMillisecond);
BENCHMARK(sound_load)->Arg(44100)->Arg(48000)->Arg(22050)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
