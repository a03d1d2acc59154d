// What loading a sound costs beyond decoding it: each file decoded alone by stb_vorbis and
// loaded whole (read, checked, decoded, brought to the output rate when it is not there, handed
// to OpenAL). The files: a minute of stereo music at three rates, and the game's effects, which
// are loaded anew each time they play. OpenAL Soft's null output stands in for a sound card.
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

std::string game_sound(const std::string& name) {
    return (fs::path(GAME_FOLDER) / name).string();
}

void use_null_output() {
    const fs::path config = fs::temp_directory_path() / "sound-bench.ini";
    std::ofstream(config) << "[general]\ndrivers=null\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
}

void decode_only(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        int channels = 0;
        int rate = 0;
        short* samples = nullptr;
        benchmark::DoNotOptimize(
            stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &samples));
        std::free(samples);
    }
}

void sound_load(benchmark::State& state, const std::string& file) {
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

void music(benchmark::State& state) {
    const std::string file = minute_of_music(static_cast<int>(state.range(0)));
    state.range(1) == 0 ? decode_only(state, file) : sound_load(state, file);
}

void decode_effect(benchmark::State& state, const char* name) {
    decode_only(state, game_sound(name));
}

void load_effect(benchmark::State& state, const char* name) {
    sound_load(state, game_sound(name));
}

} // namespace

// Arguments: the rate, then 0 to decode alone or 1 to load.
BENCHMARK(music)
    ->ArgNames({"rate", "load"})
    ->ArgsProduct({{44100, 48000, 22050}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode_effect, hit, "hit.ogg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(load_effect, hit, "hit.ogg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(decode_effect, gun, "gun.ogg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(load_effect, gun, "gun.ogg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(decode_effect, magic, "magic.ogg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(load_effect, magic, "magic.ogg")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
