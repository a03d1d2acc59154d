// The field fuzzer's mutator: its take on a file gives the file back as it was, and what it
// makes of one is whole pages with right checksums within the bound, the same for the same
// seed, and now and then a file whose headers still check out.
#include <gtest/gtest.h>

#include "field_mutator.h"
#include "ogg_mending.h"
#include "ogg_pages.h"
#include "ogg_streams.h"
#include "sound_test_support.h"
#include "vorbis_headers.h"

using namespace sound_test;

namespace {

constexpr const char* game_sounds[] = {"background.ogg", "theend.ogg", "gameover.ogg",
                                       "win.ogg",        "gun.ogg",    "grenade.ogg",
                                       "holy.ogg",       "demon.ogg",  "hit.ogg",
                                       "magic.ogg"};

constexpr unsigned seeds = 2000;

// Mending a copy rewrites the checksums and cuts it at the first bytes that are no whole page, so
// only a file already right in both comes out unchanged. An empty file would too, so it is ruled
// out separately.
bool is_whole_pages(const std::string& file) {
    std::string mended = file;
    mend_ogg_pages(mended);
    return !file.empty() && mended == file;
}

bool headers_check_out(const std::string& file) {
    return is_whole_ogg(file) && check_vorbis_headers(file);
}

// Compares every byte, so page breaks, positions, flags and the order of pages must all survive
// the round trip, for six channels of noise as for the game's sounds.
TEST(OggStreams, GiveBackTheFileTheyWereTakenFrom) {
    std::vector<std::filesystem::path> files = {
        make_ogg("surround.ogg", 48000, 6, "synth 0.5 whitenoise")};
    for (const char* name : game_sounds) files.push_back(program_folder() / name);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = read_file(file);
        EXPECT_EQ(build_ogg(parse_ogg(bytes)), bytes);
    }
}

TEST(FieldMutator, MakesWholePagesWithinTheBound) {
    const std::string gun = read_file(program_folder() / "gun.ogg");
    const std::string hit = read_file(program_folder() / "hit.ogg");
    unsigned changed = 0;
    unsigned checking_out = 0;
    for (unsigned seed = 0; seed < seeds; ++seed) {
        SCOPED_TRACE(seed);
        // Odd seeds leave 4096 bytes for a change to grow into; even ones allow half the file, so
        // that pages must be dropped.
        const size_t bound = seed % 2 ? gun.size() + 4096 : gun.size() / 2;
        std::string mutant = gun;
        mutate_ogg_fields(mutant, bound, seed);
        const std::string crossed = cross_ogg_files(gun, hit, bound, seed);
        // An untouched file may exceed the bound, since the mutator leaves a file alone when no
        // page of it would fit.
        EXPECT_TRUE(mutant.size() <= bound || mutant == gun) << "within the bound, or as it was";
        EXPECT_TRUE(crossed.size() <= bound || crossed == gun);
        EXPECT_TRUE(is_whole_pages(mutant));
        EXPECT_TRUE(is_whole_pages(crossed));
        changed += mutant != gun;
        checking_out += headers_check_out(mutant);
    }
    // Of the 2000 seeds, more than 1800 must change the file, and more than 200 but fewer than
    // 1800 must leave headers that check out, so that both outcomes of the header check are
    // exercised.
    EXPECT_GT(changed, seeds * 9 / 10);
    EXPECT_GT(checking_out, seeds / 10) << "changes that keep the headers sound";
    EXPECT_LT(checking_out, seeds * 9 / 10) << "changes that break them";
}

TEST(FieldMutator, MakesTheSameForTheSameSeed) {
    const std::string gun = read_file(program_folder() / "gun.ogg");
    for (unsigned seed = 0; seed < 100; ++seed) {
        std::string first = gun;
        std::string second = gun;
        mutate_ogg_fields(first, gun.size(), seed);
        mutate_ogg_fields(second, gun.size(), seed);
        EXPECT_EQ(first, second) << seed;
    }
}

} // namespace
