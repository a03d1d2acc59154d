#include "unreadable_files.h"

#include <sys/stat.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "bit_writer.h"
#include "ogg_mending.h"
#include "ogg_pages.h"
#include "setup_plan.h"
#include "sound_file.h"
#include "sound_test_support.h"

namespace fs = std::filesystem;

namespace sound_test {

namespace {

// The packet type and "vorbis".
constexpr size_t packet_intro_bytes = 7;

std::string game_sound() {
    return read_file(program_folder() / "gun.ogg");
}

size_t packet_at(const std::string& ogg, char type) {
    const size_t at = ogg.find(std::string(1, type) + "vorbis");
    EXPECT_NE(at, std::string::npos) << "header packet " << int{type};
    return at;
}

uint32_t number_at(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// The comment packet: the vendor's name and each comment as a 32-bit length and its bytes.
// stb_vorbis allocates what the lengths and the count claim; when an allocation fails it frees
// list entries it never set, or reads the list that it could not allocate.
struct CommentDamage {
    uint32_t vendor_bytes = 0; // each 0 leaves the field as it is
    uint32_t comments = 0;
    uint32_t first_comment_bytes = 0;
};

std::string with_comments_damaged(const CommentDamage& damage) {
    std::string ogg = game_sound();
    const size_t vendor_at = packet_at(ogg, 3) + packet_intro_bytes;
    const size_t comments_at = vendor_at + 4 + number_at(ogg, vendor_at);
    if (damage.comments) put_number(ogg, comments_at, damage.comments);
    if (damage.first_comment_bytes) put_number(ogg, comments_at + 4, damage.first_comment_bytes);
    if (damage.vendor_bytes) put_number(ogg, vendor_at, damage.vendor_bytes);
    mend_ogg_pages(ogg);
    return ogg;
}

// A code book of ENTRIES codes, all of the shortest length that has room for them, and a
// lookup table of type 1 whose two values take a bit each.
void put_codebook(BitWriter& setup, uint32_t dimensions, uint32_t entries) {
    const int length = std::bit_width(entries - 1) + 1;
    setup.put(0x564342, 24) // the sync pattern
        .put(dimensions, 16)
        .put(entries, 24)
        .put(1, 1)          // ordered lengths:
        .put(length - 1, 5) // from the first length,
        .put(entries, std::bit_width(entries)) // all entries that long
        .put(1, 4)          // a lookup table of type 1
        .put(0, 32)         // minimum
        .put(0, 32)         // step
        .put(0, 4)          // 1 bit a value
        .put(0, 1)          // values stand alone
        .put(0, 2);         // the values
}

// The setup packet with its code books replaced by COUNT of the given size; what follows them
// is left to be read from what the old books leave.
std::string with_codebooks(int count, uint32_t dimensions, uint32_t entries) {
    BitWriter setup;
    setup.put(static_cast<uint32_t>(count - 1), 8);
    for (int book = 0; book < count; ++book) put_codebook(setup, dimensions, entries);
    std::string ogg = game_sound();
    ogg.replace(packet_at(ogg, 5) + packet_intro_bytes, setup.bytes().size(), setup.bytes());
    mend_ogg_pages(ogg);
    return ogg;
}

// A 16th submap, of a second floor: stb_vorbis keeps 15, so the 16th's floor lands on the first
// submap's residue, which it then decodes with, beyond its residues.
std::string sixteen_submaps() {
    SetupPlan plan = small_stereo_setup();
    plan.floors.push_back(plan.floors[0]);
    MappingPlan& mapping = plan.mappings[0];
    mapping.submaps = 16;
    mapping.mux = {15, 15};
    mapping.submap_floor_residue.assign(16, {0, 0});
    mapping.submap_floor_residue[15] = {1, 0};
    return stereo_sound_with_setup(plan);
}

// A book without a codeword, which stb_vorbis decodes a floor with through a table it never
// made.
std::string floor_book_without_codewords(size_t book) {
    SetupPlan plan = small_stereo_setup();
    plan.books[book].lengths.assign(plan.books[book].entries, 0);
    plan.books[book].ordered = false;
    return stereo_sound_with_setup(plan);
}

// Ten minutes of digital silence at 8 kHz: 42 KB that resampling would bring to 26M samples.
std::string long_silence() {
    const fs::path file = temp_folder() / "silence.ogg";
    const std::string command = "sox -D -R -q -r 8000 -c 1 -n " + file.string() + " trim 0 600";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return read_file(file);
}

void write_over(const fs::path& file, const std::string& bytes) {
    fs::remove_all(file);
    write_file(file, bytes);
}

// The game's own sound, grown past the size bound without taking room on the disk.
void make_oversized(const fs::path& file) {
    write_over(file, game_sound());
    fs::resize_file(file, max_sound_file_bytes + 1);
}

} // namespace

std::string long_silence_stating_a_second() {
    constexpr size_t granule_at = 6;
    constexpr uint32_t a_second = 8000;
    std::string ogg = long_silence();
    size_t last_page = 0;
    for (size_t at = 0; at < ogg.size(); at += read_ogg_page(std::string_view(ogg).substr(at))->bytes.size())
        last_page = at;
    put_number(ogg, last_page + granule_at, a_second);
    put_number(ogg, last_page + granule_at + 4, 0);
    mend_ogg_pages(ogg);
    return ogg;
}

const std::vector<UnreadableFile>& unreadable_files() {
    static const std::vector<UnreadableFile> files = {
        {"comment_longer_than_its_packet",
         [](const fs::path& file) {
             write_over(file, with_comments_damaged(
                                  {.comments = 3, .first_comment_bytes = 0xfefefeff}));
         }},
        {"more_comments_than_their_packet_holds",
         [](const fs::path& file) {
             write_over(file, with_comments_damaged({.comments = 0x20000000}));
         }},
        // stb_vorbis fills 256 MB with the packet's end mark, then plays the sound.
        {"vendor_longer_than_its_packet",
         [](const fs::path& file) {
             write_over(file, with_comments_damaged({.vendor_bytes = 0x10000000}));
         }},
        // 166 bits a book, which stb_vorbis expands to 77 MB of tables.
        {"codebooks_larger_than_their_packet",
         [](const fs::path& file) { write_over(file, with_codebooks(8, 16, 1 << 20)); }},
        // stb_vorbis counts the table's values with 2 to the 64th in float arithmetic, as an
        // int.
        {"lookup_table_beyond_int_arithmetic",
         [](const fs::path& file) { write_over(file, with_codebooks(1, 64, 1)); }},
        // stb_vorbis decodes them into a crash.
        {"sixteen_submaps", [](const fs::path& file) { write_over(file, sixteen_submaps()); }},
        {"floor_class_book_without_codewords",
         [](const fs::path& file) { write_over(file, floor_book_without_codewords(0)); }},
        {"floor_point_book_without_codewords",
         [](const fs::path& file) { write_over(file, floor_book_without_codewords(1)); }},
        {"folder",
         [](const fs::path& file) {
             fs::remove_all(file);
             fs::create_directory(file);
         }},
        {"fifo",
         [](const fs::path& file) {
             fs::remove_all(file);
             ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         }},
        {"endless_device",
         [](const fs::path& file) {
             fs::remove_all(file);
             fs::create_symlink("/dev/zero", file);
         }},
        {"larger_than_any_sound", make_oversized},
    };
    return files;
}

} // namespace sound_test
