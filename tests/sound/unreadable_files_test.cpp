// Files that are no sound, or that lie in their headers, load as nothing on every road: the
// decoder, the check of the headless host and the real output; and none costs memory.
#include <gtest/gtest.h>

#include "host.h"
#include "pcm_sound.h"
#include "sound_device.h"
#include "sound_file.h"
#include "sound_test_support.h"
#include "unreadable_files.h"

namespace fs = std::filesystem;
using namespace sound_test;

namespace sound_test {

void PrintTo(const UnreadableFile& file, std::ostream* out) {
    *out << file.name;
}

} // namespace sound_test

namespace {

// Less than reading a file at the size bound would take.
constexpr size_t max_memory_cost = max_sound_file_bytes / 2;

class UnreadableFileTest : public testing::TestWithParam<UnreadableFile> {
protected:
    static void SetUpTestSuite() { configure_openal("[general]\ndrivers=null\n"); }
    void SetUp() override { host_sound_open(); }
    void TearDown() override { host_sound_close(); }
};

TEST_P(UnreadableFileTest, LoadsAsNothingWithoutCost) {
    const fs::path file = temp_folder() / (std::string(GetParam().name) + ".ogg");
    GetParam().make(file);
    const size_t memory_before = peak_memory_bytes();
    EXPECT_FALSE(decode_ogg_file(file));
    EXPECT_FALSE(holds_ogg_sound(file));
    EXPECT_EQ(host_sound_load(file), 0);
    EXPECT_LT(peak_memory_bytes() - memory_before, max_memory_cost);
    EXPECT_GE(host_sound_load(program_folder() / "gun.ogg"), 1) << "the output still works";
}

// A stream that goes on past the length its last page states is cut there, before it costs
// what the rest would.
TEST(SoundLength, DecodingStopsWhereTheStreamSaysItEnds) {
    const fs::path file = temp_folder() / "stating_a_second.ogg";
    write_file(file, long_silence_stating_a_second());
    const size_t memory_before = peak_memory_bytes();
    const std::optional<PcmSound> sound = decode_ogg_file(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples.size(), size_t{output_rate});
    EXPECT_TRUE(holds_ogg_sound(file));
    EXPECT_LT(peak_memory_bytes() - memory_before, max_memory_cost);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableFileTest, testing::ValuesIn(unreadable_files()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
