/*
 * Makes the files that sound tests need and measures what was played. The files share one
 * temporary folder, made on first use and removed when the process exits normally. peek_recording
 * turns a WAV file, even one still being written, into a Recording, and read_recording also
 * expects a usable format. The audible and quiet measures rest on window_powers, which cuts the
 * samples into 10 ms windows that is_audible then judges one by one.
 */
#include "sound_test_support.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace sound_test {

namespace {

constexpr double window_seconds = 0.01;
constexpr double audible_level = 0.01;

struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string name = (fs::temp_directory_path() / "sound-test-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        path = name;
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // process from a destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Reads at most 4 bytes, lowest first: 44 AC 00 00 in hex gives 0xAC44 = 44100. The cast to
// unsigned char keeps a byte such as AC from being extended with its sign. The caller must make
// sure that the bytes exist.
uint32_t little_endian(const std::string& bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

bool is_audible(double window_power) {
    // The level is an amplitude and the window holds a mean square, so the level is squared: 0.01
    // becomes 0.0001.
    return window_power > audible_level * audible_level;
}

// Mean square of each 10 ms window, over all channels.
std::vector<double> window_powers(const Recording& recording) {
    // Counted in samples of all channels: 44100 Hz in stereo gives 441 * 2 = 882.
    const size_t window =
        static_cast<size_t>(recording.rate * window_seconds) * recording.channels;
    std::vector<double> powers;
    // A recording whose format is not yet known has rate 0, and a window of 0 would never move the
    // loop on.
    if (window == 0) return powers;
    // An incomplete window at the end is left out.
    for (size_t start = 0; start + window <= recording.samples.size(); start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += recording.samples[i] * recording.samples[i];
        powers.push_back(sum / static_cast<double>(window));
    }
    return powers;
}

} // namespace

const fs::path& temp_folder() {
    static const TempFolder folder;
    return folder.path;
}

fs::path program_folder() {
    return GAME_FOLDER;
}

fs::path make_ogg(const std::string& name, int rate, int channels, const std::string& effects,
                  const std::string& options) {
    const fs::path file = temp_folder() / name;
    std::ostringstream command;
    // Streaming a path puts it in quotes, so it stays one argument; options and effects go in bare
    // and may hold several. -R makes sox repeat its random numbers, so noise is the same on each
    // run.
    command << "sox -R -q -r " << rate << " -c " << channels << " -n " << options << ' ' << file
            << ' ' << effects;
    EXPECT_EQ(std::system(command.str().c_str()), 0) << command.str();
    return file;
}

void write_file(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

size_t peak_memory_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes.
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

void configure_openal(const std::string& lines) {
    const fs::path config = temp_folder() / "alsoft.ini";
    write_file(config, lines);
    // OpenAL Soft takes its configuration file from this variable, so set it before the library
    // loads its settings.
    setenv("ALSOFT_CONF", config.c_str(), 1);
}

double Recording::seconds() const {
    return channels > 0 && rate > 0 ? static_cast<double>(samples.size()) / channels / rate : 0;
}

double Recording::audible_seconds() const {
    size_t audible = 0;
    for (const double power : window_powers(*this))
        if (is_audible(power)) ++audible;
    return static_cast<double>(audible) * window_seconds;
}

// Counts silent windows back from the last; a recording with no audible window gives all of its
// whole windows.
double Recording::quiet_seconds_at_end() const {
    const std::vector<double> powers = window_powers(*this);
    size_t quiet = 0;
    while (quiet < powers.size() && !is_audible(powers[powers.size() - 1 - quiet])) ++quiet;
    return static_cast<double>(quiet) * window_seconds;
}

// A sum, not a mean, so it grows with length as well as level, and silence adds nothing.
double Recording::energy() const {
    double sum = 0;
    for (const float sample : samples) sum += static_cast<double>(sample) * sample;
    return sum;
}

double Recording::audible_rms() const {
    double sum = 0;
    size_t audible = 0;
    for (const double power : window_powers(*this)) {
        if (!is_audible(power)) continue;
        sum += power;
        ++audible;
    }
    // Averages power over the audible windows only, so silence around a sound does not lower its
    // level.
    return audible == 0 ? 0 : std::sqrt(sum / static_cast<double>(audible));
}

// A RIFF file of chunks; the writer may leave the data size unset, so the data runs at most to
// the end of the file.
Recording peek_recording(const fs::path& file) {
    const std::string bytes = read_file(file);
    Recording recording;
    // The chunks start after the 12 bytes of RIFF, size and WAVE; a shorter file gives an empty
    // Recording.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const size_t size =
            std::min<size_t>(little_endian(bytes, at + 4, 4), bytes.size() - at - 8);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            recording.channels = static_cast<int>(little_endian(bytes, body + 2, 2));
            recording.rate = static_cast<int>(little_endian(bytes, body + 4, 4));
            recording.bits_per_sample = static_cast<int>(little_endian(bytes, body + 14, 2));
        } else if (id == "data") {
            // Takes the samples as 32-bit floats whatever the format says, which is why
            // read_recording expects 32 bits. A sample cut short at the end is dropped.
            recording.samples.resize(size / sizeof(float));
            std::memcpy(recording.samples.data(), bytes.data() + body,
                        recording.samples.size() * sizeof(float));
        }
        // Chunks start at even offsets, so one of odd size is followed by a padding byte.
        at = body + size + (size & 1);
    }
    return recording;
}

Recording read_recording(const fs::path& file) {
    Recording recording = peek_recording(file);
    EXPECT_GT(recording.channels, 0) << file;
    EXPECT_EQ(recording.bits_per_sample, 32) << file;
    return recording;
}

} // namespace sound_test
