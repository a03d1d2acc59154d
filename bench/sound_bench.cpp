// What loading a sound costs beyond decoding it: each file decoded by stb_vorbis alone and
// loaded whole (read, checked, decoded, brought to the output rate when it is not there, handed
// to OpenAL). The files: a minute of stereo music at three rates, and the game's effects, which
// are loaded anew each time they play. OpenAL Soft's null output stands in for a sound card.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "al_sound.h"
#include "host.h"
#include "pcm_sound.h"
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

std::string read_bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// stb_vorbis decoding the whole file at its best: read first, as a load reads it, and decoded
// in one call into a buffer of its stated length.
void decode_alone(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        const std::string bytes = read_bytes(file);
        stb_vorbis* vorbis = stb_vorbis_open_memory(
            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
            nullptr, nullptr);
        const int channels = std::min(stb_vorbis_get_info(vorbis).channels, 2);
        std::vector<short> samples(stb_vorbis_stream_length_in_samples(vorbis) *
                                   static_cast<size_t>(channels));
        benchmark::DoNotOptimize(stb_vorbis_get_samples_short_interleaved(
            vorbis, channels, samples.data(), static_cast<int>(samples.size())));
        stb_vorbis_close(vorbis);
    }
}

void decode(benchmark::State& state, const std::string& file) {
    for (auto _ : state) benchmark::DoNotOptimize(decode_ogg_file(file));
}

// What a load does: read, check, decode, convert, hand to OpenAL (and free again, as a sound
// played once is freed).
void load(benchmark::State& state, const std::string& file) {
    use_null_output();
    host_sound_open();
    for (auto _ : state) {
        const std::optional<AlSound> sound = load_al_sound(file);
        if (!sound) state.SkipWithError("no sound output");
        else free_al_sound(*sound);
    }
    host_sound_close();
}

enum Measure { stb_vorbis_alone, decoded, loaded };

void run(benchmark::State& state, const std::string& file) {
    switch (state.range(1)) {
    case stb_vorbis_alone: return decode_alone(state, file);
    case decoded: return decode(state, file);
    default: return load(state, file);
    }
}

void music(benchmark::State& state) {
    run(state, minute_of_music(static_cast<int>(state.range(0))));
}

void effect(benchmark::State& state, const char* name) {
    run(state, game_sound(name));
}

} // namespace

// Arguments: the rate, then what is measured: 0 stb_vorbis alone, 1 our decoding, 2 a load.
BENCHMARK(music)
    ->ArgNames({"rate", "measure"})
    ->ArgsProduct({{44100, 48000, 22050}, {stb_vorbis_alone, decoded, loaded}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(effect, hit, "hit.ogg")
    ->ArgNames({"", "measure"})
    ->ArgsProduct({{0}, {stb_vorbis_alone, decoded, loaded}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, gun, "gun.ogg")
    ->ArgNames({"", "measure"})
    ->ArgsProduct({{0}, {stb_vorbis_alone, decoded, loaded}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(effect, magic, "magic.ogg")
    ->ArgNames({"", "measure"})
    ->ArgsProduct({{0}, {stb_vorbis_alone, decoded, loaded}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
