// A Vorbis setup header as plain data, written field by field: a small one that stb_vorbis
// decodes stereo with, for tests to change one field of at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sound_test {

struct BookPlan {
    uint32_t dimensions = 1;
    uint32_t entries = 0;
    // Codeword lengths by entry, 0 for an entry without one (the book is then sparse); or, when
    // ordered, one length for all entries.
    std::vector<uint32_t> lengths;
    bool ordered = false;
    uint32_t lookup_type = 0;  // 0 none, 1 a lattice, 2 a value per entry and dimension
    uint32_t float_exponent = 788; // of the minimum and the step, biased as Vorbis packs floats
};

struct FloorClassPlan {
    uint32_t dimensions = 1;
    uint32_t subclass_bits = 0;
    uint32_t master_book = 0;
    std::vector<uint32_t> subclass_books; // the book + 1; 0 for none
};

struct FloorPlan {
    uint32_t type = 1;
    std::vector<uint32_t> partition_classes;
    std::vector<FloorClassPlan> classes;
    uint32_t multiplier = 2;
    uint32_t range_bits = 7;
    std::vector<uint32_t> positions; // after the fixed first two
};

struct ResiduePlan {
    uint32_t type = 2;
    uint32_t begin = 0;
    uint32_t end = 256;
    uint32_t partition_size = 16;
    uint32_t class_book = 0;
    // For each classification, its book for each of the eight passes; -1 for none.
    std::vector<std::array<int, 8>> books;
};

struct MappingPlan {
    uint32_t submaps = 1;
    std::vector<std::array<uint32_t, 2>> coupling; // magnitude and angle channels
    std::vector<uint32_t> mux;                      // a submap per channel, when more than one
    std::vector<std::array<uint32_t, 2>> submap_floor_residue;
};

struct ModePlan {
    uint32_t block_flag = 0;
    uint32_t window_type = 0;
    uint32_t mapping = 0;
};

struct SetupPlan {
    std::vector<BookPlan> books;
    std::vector<uint32_t> time_transforms = {0};
    std::vector<FloorPlan> floors;
    std::vector<ResiduePlan> residues;
    std::vector<MappingPlan> mappings;
    std::vector<ModePlan> modes;
    bool framed = true;
    size_t padding = 0; // bytes after the last field, which no decoder reads
};

// A stereo setup that stb_vorbis decodes with: code books for the floor's class and points, the
// residue's classes and its vectors; one floor of type 1, one residue of type 2, one coupled
// mapping, a short and a long mode.
SetupPlan small_stereo_setup();

// The setup packet, its type and "vorbis" first.
std::string write_setup(const SetupPlan& plan);

// A stereo game sound with the plan's setup in place of its own: its audio packets no longer
// mean what they did, but they are decoded with it.
std::string stereo_sound_with_setup(const SetupPlan& plan);

} // namespace sound_test
