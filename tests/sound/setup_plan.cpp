/*
 * Turns a SetupPlan into the bits of a Vorbis setup packet, and can put that packet into a stereo
 * Ogg file. write_setup sends each list of the plan through put_all, which writes the count and
 * then hands each item to its own put function, all appending to one BitWriter. The order of the
 * calls is the order of the fields, so one moved or dropped shifts what a decoder reads after it.
 * Fields are not compared with one another, so a plan can describe a setup that a decoder refuses.
 */
#include "setup_plan.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "bit_writer.h"
#include "ogg_streams.h"
#include "sound_test_support.h"

namespace sound_test {

namespace {

constexpr uint32_t codebook_sync = 0x564342;
// Sets the width of the coupling fields, so it must match the sound that receives the setup.
constexpr int channels = 2;

// The largest count whose power by dimensions still fits in entries: 16 entries of 2 dimensions
// give 4, as 4 * 4 = 16 fits and 5 * 5 = 25 does not. Dimensions must be at least 1, or the power
// stays 1 and the loop has no end.
uint32_t lattice_values(uint32_t entries, uint32_t dimensions) {
    uint32_t values = 1;
    while (std::pow(values + 1, dimensions) <= entries) ++values;
    return values;
}

void put_lengths(BitWriter& setup, const BookPlan& book) {
    setup.put(book.ordered ? 1 : 0, 1);
    if (book.ordered) {
        // Lengths are stored less one, so 7 goes out as 6. A single run then covers the whole
        // book, its count as wide as the entries left need: 8 bits for 128.
        setup.put(book.lengths.front() - 1, 5).put(book.entries, std::bit_width(book.entries));
        return;
    }
    // A length of 0 cannot be stored less one, so a single such entry gives the whole book a
    // presence bit per entry.
    const bool sparse = std::count(book.lengths.begin(), book.lengths.end(), 0u) > 0;
    setup.put(sparse ? 1 : 0, 1);
    for (const uint32_t length : book.lengths) {
        if (sparse) setup.put(length > 0 ? 1 : 0, 1);
        if (length > 0) setup.put(length - 1, 5);
    }
}

// A lookup table of one-bit values, its minimum and step 1 at the plan's exponent.
void put_lookup(BitWriter& setup, const BookPlan& book) {
    setup.put(book.lookup_type, 4);
    if (book.lookup_type == 0) return;
    // The mantissa 1 fills the low 21 bits, the exponent lies above it: 788 gives 1 * 2^0 = 1, 789
    // gives 2.
    const uint32_t one = book.float_exponent << 21 | 1;
    // The four-bit 0 is a value width of one bit, stored less one; the loop below must write
    // values of that width.
    setup.put(one, 32).put(one, 32).put(0, 4).put(0, 1);
    const uint32_t values = book.lookup_type == 1 ? lattice_values(book.entries, book.dimensions)
                                                  : book.entries * book.dimensions;
    for (uint32_t v = 0; v < values; ++v) setup.put(v & 1, 1);
}

void put_book(BitWriter& setup, const BookPlan& book) {
    setup.put(codebook_sync, 24).put(book.dimensions, 16).put(book.entries, 24);
    put_lengths(setup, book);
    put_lookup(setup, book);
}

// The counts of classes, subclass books and positions are not written. A decoder derives them from
// the highest partition class, from 2^subclass_bits and from the dimensions summed over the
// partitions, so the lists must have those sizes for the later fields to line up.
void put_floor(BitWriter& setup, const FloorPlan& floor) {
    setup.put(floor.type, 16).put(static_cast<uint32_t>(floor.partition_classes.size()), 5);
    for (const uint32_t partition_class : floor.partition_classes) setup.put(partition_class, 4);
    for (const FloorClassPlan& floor_class : floor.classes) {
        setup.put(floor_class.dimensions - 1, 3).put(floor_class.subclass_bits, 2);
        if (floor_class.subclass_bits > 0) setup.put(floor_class.master_book, 8);
        for (const uint32_t book : floor_class.subclass_books) setup.put(book, 8);
    }
    setup.put(floor.multiplier - 1, 2).put(floor.range_bits, 4);
    for (const uint32_t position : floor.positions)
        setup.put(position, static_cast<int>(floor.range_bits));
}

void put_residue(BitWriter& setup, const ResiduePlan& residue) {
    setup.put(residue.type, 16).put(residue.begin, 24).put(residue.end, 24);
    setup.put(residue.partition_size - 1, 24)
        .put(static_cast<uint32_t>(residue.books.size()) - 1, 6)
        .put(residue.class_book, 8);
    for (const std::array<int, 8>& passes : residue.books) {
        uint32_t cascade = 0;
        for (size_t pass = 0; pass < passes.size(); ++pass)
            if (passes[pass] >= 0) cascade |= 1u << pass;
        // Only a book in pass 3 or later needs the five high bits. Books in passes 0 and 3 make
        // cascade 9: low bits 1, flag 1, high bits 1.
        setup.put(cascade & 7, 3).put(cascade > 7 ? 1 : 0, 1);
        if (cascade > 7) setup.put(cascade >> 3, 5);
    }
    // The books follow the cascades of all classes, and an empty pass has no field, since its
    // clear cascade bit already says so.
    for (const std::array<int, 8>& passes : residue.books)
        for (const int book : passes)
            if (book >= 0) setup.put(static_cast<uint32_t>(book), 8);
}

void put_mapping(BitWriter& setup, const MappingPlan& mapping) {
    const int channel_bits = std::bit_width(static_cast<uint32_t>(channels - 1));
    setup.put(0, 16).put(mapping.submaps > 1 ? 1 : 0, 1);
    if (mapping.submaps > 1) setup.put(mapping.submaps - 1, 4);
    setup.put(mapping.coupling.empty() ? 0 : 1, 1);
    if (!mapping.coupling.empty()) {
        setup.put(static_cast<uint32_t>(mapping.coupling.size()) - 1, 8);
        for (const auto& [magnitude, angle] : mapping.coupling)
            setup.put(magnitude, channel_bits).put(angle, channel_bits);
    }
    setup.put(0, 2);
    if (mapping.submaps > 1)
        for (const uint32_t submap : mapping.mux) setup.put(submap, 4);
    for (const auto& [floor, residue] : mapping.submap_floor_residue)
        setup.put(0, 8).put(floor, 8).put(residue, 8);
}

// Counts are stored less one, 4 books as 3, so a list needs at least one item.
template <typename Item>
void put_all(BitWriter& setup, const std::vector<Item>& items, int count_bits,
             void (*put)(BitWriter&, const Item&)) {
    setup.put(static_cast<uint32_t>(items.size()) - 1, count_bits);
    for (const Item& item : items) put(setup, item);
}

void put_mode(BitWriter& setup, const ModePlan& mode) {
    setup.put(mode.block_flag, 1).put(mode.window_type, 16).put(0, 16).put(mode.mapping, 8);
}

// Takes a reference because put_all expects a pointer to a function of that exact form.
void put_time_transform(BitWriter& setup, const uint32_t& transform) {
    setup.put(transform, 16);
}

BookPlan book_of_equal_lengths(uint32_t dimensions, uint32_t entries, uint32_t length) {
    return {dimensions, entries, std::vector<uint32_t>(entries, length)};
}

} // namespace

SetupPlan small_stereo_setup() {
    SetupPlan plan;
    BookPlan vectors = book_of_equal_lengths(2, 16, 4);
    vectors.lookup_type = 1;
    // The order matters, as floors and residues name books by index. The floor's subclass books
    // hold 2 for book 1, being stored plus one, while the residue names books 2 and 3 directly.
    plan.books = {book_of_equal_lengths(1, 4, 2), // the floor's class: two bits of subclasses
                  {1, 128, {7}, true},            // the floor's points, one per height
                  book_of_equal_lengths(1, 2, 1), // the residue's two classes
                  vectors};
    plan.floors = {{1, {0, 0}, {{2, 2, 0, {2, 2, 2, 2}}}, 2, 7, {20, 40, 60, 80}}};
    plan.residues = {{2, 0, 256, 16, 2, {{-1, -1, -1, -1, -1, -1, -1, -1},
                                         {3, -1, -1, -1, -1, -1, -1, -1}}}};
    plan.mappings = {{1, {{0, 1}}, {}, {{0, 0}}}};
    plan.modes = {{0, 0, 0}, {1, 0, 0}};
    return plan;
}

std::string write_setup(const SetupPlan& plan) {
    BitWriter setup;
    for (const char c : std::string("\x05vorbis")) setup.put(static_cast<uint8_t>(c), 8);
    put_all(setup, plan.books, 8, put_book);
    put_all(setup, plan.time_transforms, 6, put_time_transform);
    put_all(setup, plan.floors, 6, put_floor);
    put_all(setup, plan.residues, 6, put_residue);
    put_all(setup, plan.mappings, 6, put_mapping);
    put_all(setup, plan.modes, 6, put_mode);
    setup.put(plan.framed ? 1 : 0, 1);
    return setup.bytes() + std::string(plan.padding, '\0');
}

std::string stereo_sound_with_setup(const SetupPlan& plan) {
    OggFile ogg = parse_ogg(read_file(program_folder() / "win.ogg"));
    // Packet 2 is the setup header, after the identification and comment headers; at() throws if
    // there is none.
    ogg.streams.at(0).packets.at(2).bytes = write_setup(plan);
    return build_ogg(ogg);
}

} // namespace sound_test
