// The setup header is checked field by field against what stb_vorbis takes from it unchecked:
// the arrays it keeps counts in, the books each use decodes with, the trees of the books, the
// sizes it allocates. A small setup that stb_vorbis opens passes; each change of one field that
// would crash or exhaust it is refused, and its neighbour that is still safe passes.
#include <functional>

#include <gtest/gtest.h>

#include "setup_plan.h"
#include "vorbis_headers.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

using namespace sound_test;

namespace {

bool stb_vorbis_opens(const std::string& ogg) {
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(ogg.data()),
                               static_cast<int>(ogg.size()), &error, nullptr);
    stb_vorbis_close(vorbis);
    return vorbis != nullptr;
}

struct HeaderRule {
    const char* name;
    std::function<void(SetupPlan&)> change;
    bool passes;
};

void PrintTo(const HeaderRule& rule, std::ostream* out) {
    *out << rule.name;
}

BookPlan& floor_points(SetupPlan& plan) { return plan.books[1]; }
BookPlan& residue_classes(SetupPlan& plan) { return plan.books[2]; }
BookPlan& residue_vectors(SetupPlan& plan) { return plan.books[3]; }
MappingPlan& mapping(SetupPlan& plan) { return plan.mappings[0]; }

void use_submaps(SetupPlan& plan, uint32_t submaps) {
    mapping(plan).submaps = submaps;
    mapping(plan).mux = {0, submaps - 1};
    mapping(plan).submap_floor_residue.assign(submaps, {0, 0});
}

// A book of a single codeword: no tree to fill, so any length will do.
void single_codeword(BookPlan& book, uint32_t length) {
    book.lengths.assign(book.entries, 0);
    book.lengths[1] = length;
}

// An ordered book of 2^LOG2_ENTRIES entries, all of one length: a full tree in a few bits; the
// setup padded by PADDING bytes.
void add_ordered_book(SetupPlan& plan, uint32_t log2_entries, size_t padding) {
    plan.books.push_back({1, 1u << log2_entries, {log2_entries}, true});
    plan.padding = padding;
}

// A lattice of 8192 entries in DIMENSIONS, which stb_vorbis spreads into a value for each entry
// and dimension.
void add_lattice(SetupPlan& plan, uint32_t dimensions, size_t padding) {
    add_ordered_book(plan, 13, padding);
    plan.books.back().dimensions = dimensions;
    plan.books.back().lookup_type = 1;
}

// The residue's classes from an ordered book of 2^LOG2_ENTRIES entries.
void use_class_book(SetupPlan& plan, uint32_t log2_entries, size_t padding) {
    add_ordered_book(plan, log2_entries, padding);
    plan.residues[0].class_book = static_cast<uint32_t>(plan.books.size() - 1);
}

const HeaderRule rules[] = {
    {"small_setup", [](SetupPlan&) {}, true},
    // stb_vorbis keeps 15 submaps; the 16th overwrites what follows and crashes its decoding.
    {"fifteen_submaps", [](SetupPlan& plan) { use_submaps(plan, 15); }, true},
    {"sixteen_submaps", [](SetupPlan& plan) { use_submaps(plan, 16); }, false},
    {"submap_of_a_channel_beyond_the_submaps",
     [](SetupPlan& plan) {
         use_submaps(plan, 2);
         mapping(plan).mux[1] = 2;
     },
     false},
    // A book without a codeword has no table to decode through.
    {"floor_class_book_without_codewords",
     [](SetupPlan& plan) { plan.books[0].lengths.assign(4, 0); }, false},
    {"floor_point_book_without_codewords",
     [](SetupPlan& plan) { floor_points(plan) = {1, 128, std::vector<uint32_t>(128, 0)}; },
     false},
    {"residue_class_book_without_codewords",
     [](SetupPlan& plan) { residue_classes(plan).lengths = {0, 0}; }, false},
    {"residue_vector_book_without_codewords",
     [](SetupPlan& plan) { residue_vectors(plan).lengths.assign(16, 0); }, false},
    {"lone_codeword_of_any_length",
     [](SetupPlan& plan) { single_codeword(residue_classes(plan), 9); }, true},
    // Two or more codewords fill their tree exactly.
    {"two_codewords_that_fill_their_tree",
     [](SetupPlan& plan) { residue_classes(plan).lengths = {1, 1}; }, true},
    {"overfull_tree",
     [](SetupPlan& plan) {
         residue_classes(plan).entries = 3;
         residue_classes(plan).lengths = {1, 1, 1};
     },
     false},
    {"underfull_tree", [](SetupPlan& plan) { residue_classes(plan).lengths = {1, 2}; }, false},
    {"codeword_of_32_bits",
     [](SetupPlan& plan) { floor_points(plan) = {1, 2, {1, 32}}; }, false},
    // Vector decoding needs values, in vectors that fill each partition exactly.
    {"residue_vectors_without_values",
     [](SetupPlan& plan) { residue_vectors(plan).lookup_type = 0; }, false},
    {"residue_vectors_that_spill_over_a_partition",
     [](SetupPlan& plan) { plan.residues[0].partition_size = 15; }, false},
    {"residue_vectors_that_fill_a_partition",
     [](SetupPlan& plan) { plan.residues[0].partition_size = 8; }, true},
    {"residue_classes_beyond_their_book",
     [](SetupPlan& plan) { plan.residues[0].books.push_back({3, -1, -1, -1, -1, -1, -1, -1}); },
     false},
    // A floor point's height indexes a table of the floor's range.
    {"floor_points_beyond_the_range",
     [](SetupPlan& plan) { plan.floors[0].multiplier = 3; }, false},
    {"floor_of_type_0", [](SetupPlan& plan) { plan.floors[0].type = 0; }, false},
    {"floor_points_in_one_place",
     [](SetupPlan& plan) { plan.floors[0].positions = {20, 40, 40, 80}; }, false},
    {"floor_point_on_the_first", [](SetupPlan& plan) { plan.floors[0].positions[2] = 0; },
     false},
    {"channel_coupled_with_itself",
     [](SetupPlan& plan) { mapping(plan).coupling = {{1, 1}}; }, false},
    {"mode_of_no_mapping", [](SetupPlan& plan) { plan.modes[1].mapping = 1; }, false},
    {"mode_of_a_window_unknown", [](SetupPlan& plan) { plan.modes[0].window_type = 1; },
     false},
    {"time_transform_unknown", [](SetupPlan& plan) { plan.time_transforms = {1}; }, false},
    {"setup_without_its_end", [](SetupPlan& plan) { plan.framed = false; }, false},
    // A float that stb_vorbis unpacks beyond a float's range.
    {"step_of_2_to_the_128",
     [](SetupPlan& plan) { residue_vectors(plan).float_exponent = 788 + 128; }, false},
    {"step_of_2_to_the_100",
     [](SetupPlan& plan) { residue_vectors(plan).float_exponent = 788 + 100; }, true},
    // stb_vorbis spends memory and work on every entry and value, however few bits describe
    // them (an ordered book of 2^17 entries takes 23 bits): so much in all, and so much for
    // each byte of the setup.
    {"code_books_far_larger_than_real_ones",
     [](SetupPlan& plan) { add_ordered_book(plan, 17, 20000); }, false},
    {"code_books_as_large_as_real_ones",
     [](SetupPlan& plan) { add_ordered_book(plan, 15, 20000); }, true},
    {"code_books_of_more_entries_than_eight_to_a_byte",
     [](SetupPlan& plan) { add_ordered_book(plan, 14, 1000); }, false},
    {"code_books_of_fewer_entries_than_eight_to_a_byte",
     [](SetupPlan& plan) { add_ordered_book(plan, 12, 1000); }, true},
    {"lattice_of_more_values_than_64_to_a_byte",
     [](SetupPlan& plan) { add_lattice(plan, 16, 1000); }, false},
    {"lattice_of_fewer_values_than_64_to_a_byte",
     [](SetupPlan& plan) { add_lattice(plan, 8, 1000); }, true},
    {"class_book_of_more_entries_than_one_to_a_byte",
     [](SetupPlan& plan) { use_class_book(plan, 11, 1000); }, false},
    {"class_book_of_fewer_entries_than_one_to_a_byte",
     [](SetupPlan& plan) { use_class_book(plan, 10, 1000); }, true},
};

class HeaderRuleTest : public testing::TestWithParam<HeaderRule> {};

TEST_P(HeaderRuleTest, RefusesWhatStbVorbisMishandles) {
    SetupPlan plan = small_stereo_setup();
    GetParam().change(plan);
    const std::string ogg = stereo_sound_with_setup(plan);
    EXPECT_EQ(check_vorbis_headers(ogg).has_value(), GetParam().passes);
    if (GetParam().passes) {
        EXPECT_TRUE(stb_vorbis_opens(ogg));
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, HeaderRuleTest, testing::ValuesIn(rules),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
