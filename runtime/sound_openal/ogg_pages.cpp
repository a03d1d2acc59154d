/*
 * Takes an Ogg file in memory apart, page by page, as views into its bytes. read_ogg_page reads
 * the page at the front, and the functions that walk the file cut that page off and read again.
 * Only is_whole_ogg compares checksums; stated_frames and first_packets just stop at a page they
 * cannot read, so their answers cover the whole file only once is_whole_ogg has accepted it.
 */
#include "ogg_pages.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

// An Ogg page: "OggS", the version, the flags, the granule position (8 bytes), the serial
// number, the page number, the checksum (ogg_checksum_at), the segment count, the segment
// sizes, then the data.
constexpr size_t version_at = 4;
constexpr size_t flags_at = 5;
constexpr size_t granule_at = 6;
constexpr size_t serial_at = 14;
constexpr size_t segment_count_at = 26;
constexpr size_t header_size = 27;

// A segment this long goes on into the next one.
constexpr size_t full_segment = 255;

// Ogg's CRC-32: polynomial 0x04c11db7, most significant bit first, no inversion. Table K gives
// the checksum of a byte followed by K zero bytes, so that four bytes are taken at a time.
constexpr std::array<std::array<uint32_t, 256>, 4> crc_tables = [] {
    std::array<std::array<uint32_t, 256>, 4> tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc << 1) ^ ((crc & 0x80000000u) ? 0x04c11db7u : 0);
        tables[0][i] = crc;
    }
    // One more zero byte shifts the register by 8 bits and folds the byte that falls out back in
    // through table 0.
    for (size_t k = 1; k < tables.size(); ++k)
        for (uint32_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
}();

uint32_t crc_update(uint32_t crc, std::string_view bytes) {
    const auto& t = crc_tables;
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
    size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
        // The first of the four bytes has three more after it, hence table 3 for the top byte and
        // table 0 for the lowest.
        const uint32_t x =
            crc ^ (byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3));
        crc = t[3][x >> 24] ^ t[2][(x >> 16) & 0xff] ^ t[1][(x >> 8) & 0xff] ^ t[0][x & 0xff];
    }
    // Takes the last zero to three bytes singly, so a checksum can be carried on across calls
    // split anywhere: the 22 bytes before the checksum field are five rounds of four and two here.
    for (; i < bytes.size(); ++i) crc = (crc << 8) ^ t[0][(crc >> 24) ^ byte(i)];
    return crc;
}

// Plain char may be signed; without the cast a segment size of 255 could read as -1.
uint8_t byte_at(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

// COUNT bytes from AT, least significant first.
uint64_t number_at(std::string_view bytes, size_t at, size_t count) {
    // COUNT may be at most 8, the width of the result. The bytes 0x44 0xAC give 0xAC44, which is
    // 44100.
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(byte_at(bytes, at + i)) << (8 * i);
    return value;
}

} // namespace

std::optional<OggPage> read_ogg_page(std::string_view bytes) {
    if (bytes.size() < header_size || !bytes.starts_with("OggS")) return std::nullopt;
    const size_t segments = byte_at(bytes, segment_count_at);
    if (bytes.size() < header_size + segments) return std::nullopt;
    OggPage page;
    page.lacing = bytes.substr(header_size, segments);
    // Two segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
    size_t size = header_size + segments;
    for (const char length : page.lacing) size += static_cast<uint8_t>(length);
    if (size > bytes.size()) return std::nullopt;
    page.bytes = bytes.substr(0, size);
    page.body = page.bytes.substr(header_size + segments);
    page.version = byte_at(bytes, version_at);
    page.flags = byte_at(bytes, flags_at);
    page.granule = number_at(bytes, granule_at, 8);
    page.serial = static_cast<uint32_t>(number_at(bytes, serial_at, 4));
    return page;
}

// The page's checksum is taken with its own four bytes counted as zeros.
uint32_t ogg_page_checksum(std::string_view page) {
    // The length is spelled out because a view made from the literal alone would end at its first
    // zero byte.
    constexpr std::string_view zeros("\0\0\0\0", 4);
    const uint32_t crc = crc_update(crc_update(0, page.substr(0, ogg_checksum_at)), zeros);
    return crc_update(crc, page.substr(ogg_checksum_at + zeros.size()));
}

bool is_whole_ogg(std::string_view file) {
    // An empty file fails here; the loop below would let it through.
    const std::optional<OggPage> first = read_ogg_page(file);
    if (!first) return false;
    for (std::string_view rest = file; !rest.empty();) {
        const std::optional<OggPage> page = read_ogg_page(rest);
        if (!page || page->version != 0 || page->serial != first->serial ||
            ogg_page_checksum(page->bytes) != number_at(page->bytes, ogg_checksum_at, 4))
            return false;
        // A page has at least its 27 header bytes, so the loop always moves on.
        rest.remove_prefix(page->bytes.size());
        const bool is_first = page->bytes.data() == file.data();
        if (page->begins_stream() != is_first || (page->ends_stream() && !rest.empty()))
            return false;
    }
    return true;
}

std::optional<uint64_t> stated_frames(std::string_view file) {
    std::optional<uint64_t> frames;
    while (const std::optional<OggPage> page = read_ogg_page(file)) {
        // The last position wins, not the largest: pages with 4096, 9000 and none give 9000.
        if (page->granule != no_granule) frames = page->granule;
        file.remove_prefix(page->bytes.size());
    }
    return frames;
}

std::vector<std::string> first_packets(std::string_view file, size_t count) {
    std::vector<std::string> packets;
    std::string packet;
    bool packet_open = false;
    while (packets.size() < count) {
        const std::optional<OggPage> page = read_ogg_page(file);
        // packet_open outlives the page, so a mismatch either way stops the walk: a packet left
        // hanging or a continuation of nothing.
        if (!page || page->lacing.empty() || page->continues_packet() != packet_open) break;
        std::string_view body = page->body;
        for (size_t s = 0; s < page->lacing.size() && packets.size() < count; ++s) {
            const size_t length = byte_at(page->lacing, s);
            packet.append(body.substr(0, length));
            body.remove_prefix(length);
            // A 600-byte packet is laced 255, 255, 90; one of exactly 255 bytes needs a closing 0.
            packet_open = length == full_segment;
            if (!packet_open) packets.push_back(std::exchange(packet, {}));
        }
        file.remove_prefix(page->bytes.size());
    }
    // A packet still open at this point is dropped, not returned in part.
    return packets;
}
