#include "vorbis_headers.h"

#include <bit>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "ogg_pages.h"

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

// A packet's bits as Vorbis packs them, least significant first. Reading past the end gives
// zeros and marks the reader as overrun, for good.
class BitReader {
public:
    explicit BitReader(std::string_view bytes) : bytes_(bytes) {}

    // COUNT bits, at most 32.
    uint32_t read(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(next_bit()) << i;
        return value;
    }

    // False, and overrun, when fewer bits are left.
    bool skip(uint64_t count) {
        if (count > bits_left()) overrun_ = true;
        if (overrun_) return false;
        at_ += count;
        return true;
    }

    bool overrun() const { return overrun_; }

private:
    uint64_t bits_left() const { return bytes_.size() * uint64_t{8} - at_; }

    int next_bit() {
        if (bits_left() == 0) {
            overrun_ = true;
            return 0;
        }
        const auto byte = static_cast<uint8_t>(bytes_[at_ / 8]);
        return (byte >> (at_++ % 8)) & 1;
    }

    std::string_view bytes_;
    uint64_t at_ = 0;
    bool overrun_ = false;
};

// The bits after the packet's type and "vorbis"; nothing read when the packet starts otherwise.
BitReader packet_body(std::string_view packet, char type) {
    const bool starts_right = packet.size() >= packet_intro_bytes && packet[0] == type &&
                              packet.substr(1, packet_intro_bytes - 1) == "vorbis";
    return BitReader(starts_right ? packet.substr(packet_intro_bytes) : std::string_view{});
}

bool read_identification(std::string_view packet, VorbisHeaders& headers) {
    if (packet.size() != identification_bytes) return false;
    BitReader bits = packet_body(packet, identification_type);
    const uint32_t version = bits.read(32);
    headers.channels = static_cast<int>(bits.read(8));
    headers.rate = bits.read(32);
    bits.skip(3 * 32); // bit rates, only hints
    const uint32_t short_block_log = bits.read(4);
    const uint32_t long_block_log = bits.read(4);
    const bool framed = bits.read(1) == 1;
    return version == 0 && headers.channels >= 1 && headers.channels <= max_channels &&
           headers.rate >= min_rate && headers.rate <= max_rate &&
           short_block_log >= min_block_log && short_block_log <= long_block_log &&
           long_block_log <= max_block_log && framed && !bits.overrun();
}

// The vendor's name and each comment come as a 32-bit length and that many bytes.
bool read_comments(std::string_view packet, VorbisHeaders& headers) {
    BitReader bits = packet_body(packet, comment_type);
    const uint32_t vendor_bytes = bits.read(32);
    if (!bits.skip(uint64_t{vendor_bytes} * 8)) return false;
    headers.comments = bits.read(32);
    headers.comment_bytes = vendor_bytes;
    if (headers.comments > max_comments) return false;
    for (uint32_t i = 0; i < headers.comments; ++i) {
        const uint32_t length = bits.read(32);
        if (!bits.skip(uint64_t{length} * 8)) return false;
        headers.comment_bytes += length;
    }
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

// Ordered lengths come as runs, each one bit longer than the last; others one by one, where a
// sparse book first tells whether the entry is used at all.
bool skip_codeword_lengths(BitReader& bits, uint32_t entries) {
    if (bits.read(1) == 1) {
        uint32_t entry = 0;
        for (uint32_t length = bits.read(5) + 1; entry < entries && length <= 32; ++length)
            entry += bits.read(std::bit_width(entries - entry));
        return entry == entries && !bits.overrun();
    }
    const bool sparse = bits.read(1) == 1;
    for (uint32_t entry = 0; entry < entries && !bits.overrun(); ++entry)
        if (!sparse || bits.read(1) == 1) bits.read(5);
    return !bits.overrun();
}

bool skip_lookup_table(BitReader& bits, uint32_t entries, uint32_t dimensions) {
    const uint32_t type = bits.read(4);
    if (type == 0) return !bits.overrun();
    if (type > 2) return false;
    bits.skip(2 * 32); // the minimum and the step
    const uint32_t value_bits = bits.read(4) + 1;
    bits.read(1); // whether values add up
    if (type == 2) return bits.skip(uint64_t{entries} * dimensions * value_bits);
    // stb_vorbis checks its count of values against the next power up in float arithmetic,
    // taken as an int.
    const uint64_t values = lattice_values(entries, dimensions);
    return power_at_most(values + 1, dimensions, INT_MAX) && bits.skip(values * value_bits);
}

bool skip_codebook(BitReader& bits) {
    if (bits.read(24) != codebook_sync) return false;
    const uint32_t dimensions = bits.read(16);
    const uint32_t entries = bits.read(24);
    if (dimensions == 0 || entries == 0 ||
        std::bit_width(dimensions) + std::bit_width(entries) > max_codebook_bits)
        return false;
    return skip_codeword_lengths(bits, entries) && skip_lookup_table(bits, entries, dimensions);
}

// The code books, where stb_vorbis's allocations come from; what follows them it checks
// against fixed tables itself.
bool read_setup(std::string_view packet) {
    BitReader bits = packet_body(packet, setup_type);
    const uint32_t codebooks = bits.read(8) + 1;
    for (uint32_t i = 0; i < codebooks; ++i)
        if (!skip_codebook(bits)) return false;
    return true;
}

} // namespace

std::optional<VorbisHeaders> check_vorbis_headers(std::string_view file) {
    const std::vector<std::string> packets = first_packets(file, 3);
    VorbisHeaders headers;
    if (packets.size() != 3 || !read_identification(packets[0], headers) ||
        !read_comments(packets[1], headers) || !read_setup(packets[2]))
        return std::nullopt;
    return headers;
}
