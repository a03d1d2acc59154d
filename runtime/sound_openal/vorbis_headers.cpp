#include "vorbis_headers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "ogg_pages.h"
#include "stb_vorbis_arithmetic.h"

namespace {

constexpr char identification_type = 1;
constexpr char comment_type = 3;
constexpr char setup_type = 5;
// The packet type and "vorbis".
constexpr size_t packet_intro_bytes = 7;
constexpr size_t identification_bytes = 30;

constexpr int max_channels = 8;   // 7.1, Vorbis's largest defined layout
constexpr uint32_t min_rate = 8000;
constexpr uint32_t max_rate = 192000;
// Block sizes are powers of two from 64 to 8192.
constexpr uint32_t min_block_log = 6;
constexpr uint32_t max_block_log = 13;
// Far more than tags ever take; it keeps stb_vorbis's list of them small.
constexpr uint32_t max_comments = 1 << 16;

constexpr uint32_t codebook_sync = 0x564342;
// libvorbis refuses a code book whose entries and dimensions take more bits than this
// together; it keeps every table stb_vorbis sizes from them within its int arithmetic.
constexpr int max_codebook_bits = 24;
// stb_vorbis keeps codewords in 32 bits and refuses the longest length the format allows.
constexpr uint32_t max_codeword_length = 31;
// What the code books may hold, in all and for each byte of the setup packet, at twice and more
// what libvorbis writes at any rate, channel count and quality (at most 19,500 entries and
// 86,000 values, 3.6 entries and 23 values to a byte). stb_vorbis spends work and memory on
// every entry and value, however few bits describe them (a run of a million lengths takes a
// few): bound by the packet's size, the setup costs no more for a byte than decoding does.
constexpr uint64_t max_total_entries = uint64_t{1} << 16;
constexpr uint64_t max_entries_per_byte = 8;
constexpr uint64_t max_total_values = uint64_t{1} << 18;
constexpr uint64_t max_values_per_byte = 64;
// stb_vorbis keeps a small table for each entry of a residue's class book, residue by residue.
constexpr uint64_t max_total_class_entries = uint64_t{1} << 14;
constexpr uint64_t max_class_entries_per_byte = 1;
// Beyond this a code book's minimum or step overflows a float when stb_vorbis unpacks it.
constexpr uint32_t max_float_exponent = 894;

// stb_vorbis keeps 15 submaps to a mapping; the format allows 16.
constexpr uint32_t max_submaps = 15;
// A floor's values take these ranges, by its multiplier.
constexpr std::array<uint32_t, 4> floor1_ranges = {256, 128, 86, 64};

// A packet's bits as Vorbis packs them, least significant first, each read logged when asked.
// A read past the end gives zero and marks the reader as overrun, for good.
class BitReader {
public:
    BitReader(std::string_view packet, uint8_t packet_index, std::vector<HeaderField>* fields)
        : bytes_(packet), packet_(packet_index), fields_(fields) {}

    // COUNT bits, at most 32.
    uint32_t read(int count) {
        if (fields_) [[unlikely]]
            log(count);
        const uint64_t first = at_;
        if (!skip(static_cast<uint64_t>(count))) return 0;
        return static_cast<uint32_t>((window_at(first / 8) >> (first % 8)) &
                                     ((uint64_t{1} << count) - 1));
    }

    // Passes over bits that no decision depends on; false, and overrun, when fewer are left.
    bool skip(uint64_t count) {
        if (count > bits_left()) overrun_ = true;
        if (overrun_) return false;
        at_ += count;
        return true;
    }

    bool overrun() const { return overrun_; }

private:
    uint64_t bits_left() const { return bytes_.size() * uint64_t{8} - at_; }

    [[gnu::noinline]] void log(int count) {
        fields_->push_back({packet_, at_, static_cast<uint8_t>(count)});
    }

    // The eight bytes from BYTE on as one number, least significant first; zeros past the end.
    uint64_t window_at(size_t byte) const {
        uint64_t window = 0;
        if (byte + sizeof window <= bytes_.size()) {
            std::memcpy(&window, bytes_.data() + byte, sizeof window);
            if constexpr (std::endian::native == std::endian::big)
                window = __builtin_bswap64(window);
            return window;
        }
        for (size_t shift = 0; byte < bytes_.size(); ++byte, shift += 8)
            window |= uint64_t{static_cast<uint8_t>(bytes_[byte])} << shift;
        return window;
    }

    std::string_view bytes_;
    uint8_t packet_;
    std::vector<HeaderField>* fields_;
    uint64_t at_ = 0;
    bool overrun_ = false;
};

// The packet's bits after its type and "vorbis"; overrun at once when it starts otherwise.
BitReader packet_body(std::string_view packet, uint8_t index, char type,
                      std::vector<HeaderField>* fields) {
    const bool starts_right = packet.size() >= packet_intro_bytes && packet[0] == type &&
                              packet.substr(1, packet_intro_bytes - 1) == "vorbis";
    BitReader bits(starts_right ? packet : std::string_view{}, index, fields);
    bits.skip(packet_intro_bytes * 8);
    return bits;
}

// stb_vorbis wants the identification packet alone on a first page that only begins the stream.
bool first_page_holds_identification(std::string_view file) {
    const std::optional<OggPage> page = read_ogg_page(file);
    return page && page->begins_stream() && !page->ends_stream() && !page->continues_packet() &&
           page->lacing.size() == 1 && static_cast<uint8_t>(page->lacing[0]) == identification_bytes;
}

bool read_identification(BitReader bits, VorbisHeaders& headers) {
    const uint32_t version = bits.read(32);
    headers.channels = static_cast<int>(bits.read(8));
    headers.rate = bits.read(32);
    for (int i = 0; i < 3; ++i) bits.read(32); // bit rates, only hints
    const uint32_t short_block_log = bits.read(4);
    const uint32_t long_block_log = bits.read(4);
    const bool framed = bits.read(1) == 1;
    return version == 0 && headers.channels >= 1 && headers.channels <= max_channels &&
           headers.rate >= min_rate && headers.rate <= max_rate &&
           short_block_log >= min_block_log && short_block_log <= long_block_log &&
           long_block_log <= max_block_log && framed && !bits.overrun();
}

// The vendor's name and each comment come as a 32-bit length and that many bytes.
bool read_comments(BitReader bits) {
    if (!bits.skip(uint64_t{bits.read(32)} * 8)) return false;
    const uint32_t comments = bits.read(32);
    if (comments > max_comments) return false;
    for (uint32_t i = 0; i < comments; ++i)
        if (!bits.skip(uint64_t{bits.read(32)} * 8)) return false;
    return bits.read(1) == 1 && !bits.overrun();
}

// Whether BASE to the power EXPONENT is at most LIMIT.
bool power_at_most(uint64_t base, uint32_t exponent, uint64_t limit) {
    uint64_t power = 1;
    for (uint32_t i = 0; i < exponent && power <= limit; ++i) power *= base;
    return power <= limit;
}

// The values of a lookup table of type 1: the greatest count whose DIMENSIONS-th power is at
// most ENTRIES.
uint64_t lattice_values(uint32_t entries, uint32_t dimensions) {
    auto count = static_cast<uint64_t>(std::pow(entries, 1.0 / dimensions));
    while (count > 1 && !power_at_most(count, dimensions, entries)) --count;
    while (power_at_most(count + 1, dimensions, entries)) ++count;
    return count;
}

struct Codebook {
    uint32_t dimensions = 0;
    uint32_t entries = 0;
    uint32_t used_entries = 0; // those with a codeword
    bool has_values = false;   // a lookup table, for vector decoding
};

// The setup packet, section by section: the code books, the time transforms, the floors, the
// residues, the mappings and the modes. Each index is checked against what it names and each
// count against the array stb_vorbis keeps it in; the books a floor or residue decodes with
// must have codewords, and values where it decodes vectors.
class SetupCheck {
public:
    SetupCheck(BitReader bits, int channels, size_t packet_bytes)
        : bits_(bits), channels_(channels),
          max_entries_(std::min(max_total_entries, max_entries_per_byte * packet_bytes)),
          max_values_(std::min(max_total_values, max_values_per_byte * packet_bytes)),
          max_class_entries_(
              std::min(max_total_class_entries, max_class_entries_per_byte * packet_bytes)) {}

    bool passes() {
        return sections_pass() && bits_.read(1) == 1 && !bits_.overrun();
    }

private:
    bool sections_pass() {
        return each(bits_.read(8) + 1, &SetupCheck::codebook) &&
               each(bits_.read(6) + 1, &SetupCheck::time_transform) &&
               each(floors_ = bits_.read(6) + 1, &SetupCheck::floor) &&
               each(residues_ = bits_.read(6) + 1, &SetupCheck::residue) &&
               each(mappings_ = bits_.read(6) + 1, &SetupCheck::mapping) &&
               each(bits_.read(6) + 1, &SetupCheck::mode);
    }

    bool each(uint32_t count, bool (SetupCheck::*item)()) {
        for (uint32_t i = 0; i < count; ++i)
            if (!(this->*item)() || bits_.overrun()) return false;
        return true;
    }

    bool codebook() {
        Codebook book;
        if (bits_.read(24) != codebook_sync) return false;
        book.dimensions = bits_.read(16);
        book.entries = bits_.read(24);
        if (book.dimensions == 0 || book.entries == 0 ||
            std::bit_width(book.dimensions) + std::bit_width(book.entries) > max_codebook_bits)
            return false;
        total_entries_ += book.entries;
        if (total_entries_ > max_entries_ || !codeword_lengths(book) || !lookup_table(book))
            return false;
        books_.push_back(book);
        return true;
    }

    // Ordered lengths come as runs, each one bit longer than the last; others one by one, where
    // a sparse book first tells whether the entry is used at all. A tree of two or more
    // codewords must be full, as the reference decoder has it: stb_vorbis fails on an
    // overfull one and decodes an entry it never assigned from an underfull one. A lone
    // codeword may be of any length.
    bool codeword_lengths(Codebook& book) {
        uint64_t leaves = 0; // taken of 2^32: a codeword of length L takes 2^(32 - L)
        const auto take = [&](uint32_t length, uint32_t count) {
            if (length > max_codeword_length) return false;
            leaves += uint64_t{count} << (32 - length);
            book.used_entries += count;
            return true;
        };
        if (bits_.read(1) == 1) {
            uint32_t length = bits_.read(5) + 1;
            for (uint32_t entry = 0; entry < book.entries; ++length) {
                const uint32_t count = bits_.read(std::bit_width(book.entries - entry));
                if (count > book.entries - entry || !take(length, count) || bits_.overrun())
                    return false;
                entry += count;
            }
        } else {
            const bool sparse = bits_.read(1) == 1;
            for (uint32_t entry = 0; entry < book.entries; ++entry) {
                if (sparse && bits_.read(1) == 0) continue;
                if (!take(bits_.read(5) + 1, 1) || bits_.overrun()) return false;
            }
        }
        return book.used_entries <= 1 || leaves == uint64_t{1} << 32;
    }

    bool lookup_table(Codebook& book) {
        const uint32_t type = bits_.read(4);
        if (type == 0) return true;
        if (type > 2 || !unpacks_as_float(bits_.read(32)) || !unpacks_as_float(bits_.read(32)))
            return false;
        const uint32_t value_bits = bits_.read(4) + 1;
        bits_.read(1); // whether values add up
        book.has_values = true;
        uint64_t values = uint64_t{book.entries} * book.dimensions;
        if (type == 1) {
            values = lattice_values(book.entries, book.dimensions);
            if (!stb_vorbis_agrees_on_lattice(book.entries, book.dimensions, values)) return false;
        }
        // stb_vorbis spreads the values of type 1 over the entries before decoding.
        total_values_ += uint64_t{book.entries} * book.dimensions;
        return total_values_ <= max_values_ && bits_.skip(values * value_bits);
    }

    // stb_vorbis counts a lattice's values in float arithmetic: it must come to the same count,
    // and the next power up that it takes as an int must be one.
    static bool stb_vorbis_agrees_on_lattice(uint32_t entries, uint32_t dimensions,
                                             uint64_t values) {
        return power_at_most(values + 2, dimensions, INT_MAX) &&
               stb_vorbis_lattice_values(static_cast<int>(entries),
                                         static_cast<int>(dimensions)) ==
                   static_cast<int>(values);
    }

    // A float as Vorbis packs it: 21 bits of mantissa, a sign and an exponent biased by 788.
    static bool unpacks_as_float(uint32_t packed) {
        return ((packed >> 21) & 0x3ff) <= max_float_exponent;
    }

    bool time_transform() { return bits_.read(16) == 0; }

    // Only floors of type 1: stb_vorbis decodes no other.
    bool floor() {
        return bits_.read(16) == 1 && floor1();
    }

    bool floor1() {
        std::array<uint32_t, 31> partition_classes{};
        const uint32_t partitions = bits_.read(5);
        uint32_t classes = 0;
        for (uint32_t p = 0; p < partitions; ++p) {
            partition_classes[p] = bits_.read(4);
            classes = std::max(classes, partition_classes[p] + 1);
        }
        std::array<uint32_t, 16> class_dimensions{};
        std::vector<uint32_t> subclass_books;
        for (uint32_t c = 0; c < classes; ++c) {
            class_dimensions[c] = bits_.read(3) + 1;
            const uint32_t subclass_bits = bits_.read(2);
            if (subclass_bits > 0 && !decodable(bits_.read(8))) return false;
            for (uint32_t k = 0; k < 1u << subclass_bits; ++k) {
                const uint32_t book = bits_.read(8);
                if (book > 0) subclass_books.push_back(book - 1);
            }
        }
        const uint32_t range = floor1_ranges[bits_.read(2)];
        for (const uint32_t book : subclass_books)
            if (!decodable(book) || !values_within(book, range)) return false;
        return floor1_positions(partitions, partition_classes, class_dimensions);
    }

    // The X positions of the floor's points, the first two fixed: no two alike, or stb_vorbis
    // divides by their distance.
    bool floor1_positions(uint32_t partitions, const std::array<uint32_t, 31>& partition_classes,
                          const std::array<uint32_t, 16>& class_dimensions) {
        const uint32_t range_bits = bits_.read(4);
        std::vector<uint32_t> positions = {0, 1u << range_bits};
        for (uint32_t p = 0; p < partitions; ++p)
            for (uint32_t k = 0; k < class_dimensions[partition_classes[p]]; ++k)
                positions.push_back(bits_.read(static_cast<int>(range_bits)));
        std::sort(positions.begin(), positions.end());
        return std::adjacent_find(positions.begin(), positions.end()) == positions.end();
    }

    // A floor's point is decoded as an entry of its book: stb_vorbis finds the point's height
    // from it and reads a table of RANGE heights with it unchecked.
    bool values_within(uint32_t book, uint32_t range) const {
        return books_[book].entries <= range;
    }

    bool residue() {
        const uint32_t type = bits_.read(16);
        const uint32_t begin = bits_.read(24);
        const uint32_t end = bits_.read(24);
        const uint32_t partition_size = bits_.read(24) + 1;
        const uint32_t classifications = bits_.read(6) + 1;
        const uint32_t class_book = bits_.read(8);
        if (type > 2 || end < begin || !decodable(class_book) ||
            !classes_fit(books_[class_book], classifications))
            return false;
        total_class_entries_ += books_[class_book].entries;
        if (total_class_entries_ > max_class_entries_) return false;
        std::vector<uint32_t> cascades;
        for (uint32_t c = 0; c < classifications; ++c) {
            const uint32_t low_bits = bits_.read(3);
            cascades.push_back(bits_.read(1) == 1 ? bits_.read(5) << 3 | low_bits : low_bits);
        }
        for (const uint32_t cascade : cascades)
            for (int pass = 0; pass < std::popcount(cascade); ++pass)
                if (!decodes_partitions(bits_.read(8), partition_size)) return false;
        return true;
    }

    // The class book's entries spell out the classes of its DIMENSIONS partitions at once;
    // the reference decoder refuses a book too small for every spelling.
    static bool classes_fit(const Codebook& book, uint32_t classifications) {
        return power_at_most(classifications, book.dimensions, book.entries);
    }

    // A book that decodes a residue's partitions: vectors that fill each partition exactly,
    // since stb_vorbis runs past the end of the channels when the last one spills over.
    bool decodes_partitions(uint32_t book, uint32_t partition_size) const {
        return decodable(book) && books_[book].has_values &&
               partition_size % books_[book].dimensions == 0;
    }

    bool mapping() {
        if (bits_.read(16) != 0) return false;
        const uint32_t submaps = bits_.read(1) == 1 ? bits_.read(4) + 1 : 1;
        if (submaps > max_submaps || !coupling_steps() || bits_.read(2) != 0) return false;
        for (int channel = 0; channel < channels_ && submaps > 1; ++channel)
            if (bits_.read(4) >= submaps) return false;
        for (uint32_t s = 0; s < submaps; ++s) {
            bits_.read(8); // a time transform, unused
            if (bits_.read(8) >= floors_ || bits_.read(8) >= residues_) return false;
        }
        return true;
    }

    // Each step couples two distinct channels.
    bool coupling_steps() {
        if (bits_.read(1) == 0) return true;
        const uint32_t steps = bits_.read(8) + 1;
        if (steps > static_cast<uint32_t>(channels_)) return false;
        const int channel_bits = std::bit_width(static_cast<uint32_t>(channels_ - 1));
        const auto channels = static_cast<uint32_t>(channels_);
        for (uint32_t step = 0; step < steps; ++step) {
            const uint32_t magnitude = bits_.read(channel_bits);
            const uint32_t angle = bits_.read(channel_bits);
            if (magnitude >= channels || angle >= channels || magnitude == angle) return false;
        }
        return true;
    }

    bool mode() {
        bits_.read(1); // long or short blocks
        return bits_.read(16) == 0 && bits_.read(16) == 0 && bits_.read(8) < mappings_;
    }

    bool decodable(uint32_t book) const {
        return book < books_.size() && books_[book].used_entries > 0;
    }

    BitReader bits_;
    int channels_;
    std::vector<Codebook> books_;
    uint32_t floors_ = 0;
    uint32_t residues_ = 0;
    uint32_t mappings_ = 0;
    const uint64_t max_entries_;
    const uint64_t max_values_;
    const uint64_t max_class_entries_;
    uint64_t total_entries_ = 0;
    uint64_t total_values_ = 0;
    uint64_t total_class_entries_ = 0;
};

} // namespace

std::optional<VorbisHeaders> check_vorbis_headers(std::string_view file,
                                                  std::vector<HeaderField>* fields) {
    const std::vector<std::string> packets = first_packets(file, 3);
    VorbisHeaders headers;
    if (packets.size() != 3 || packets[0].size() != identification_bytes ||
        !first_page_holds_identification(file) ||
        !read_identification(packet_body(packets[0], 0, identification_type, fields), headers) ||
        !read_comments(packet_body(packets[1], 1, comment_type, fields)) ||
        !SetupCheck(packet_body(packets[2], 2, setup_type, fields), headers.channels,
                    packets[2].size())
             .passes())
        return std::nullopt;
    for (const std::string& packet : packets) headers.bytes += packet.size();
    return headers;
}
