#include "ogg_pages.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

// An Ogg page: "OggS", the version, the flags at byte 5, fields up to the checksum
// (ogg_checksum_at), the segment count at byte 26, the segment sizes, then the data.
constexpr size_t header_size = 27;
constexpr size_t flags_at = 5;
constexpr size_t segment_count_at = 26;

constexpr uint8_t continued_packet = 0x01;
// A segment this long goes on into the next one.
constexpr size_t full_segment = 255;

// Ogg's CRC-32: polynomial 0x04c11db7, most significant bit first, no inversion.
constexpr std::array<uint32_t, 256> crc_table = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc << 1) ^ ((crc & 0x80000000u) ? 0x04c11db7u : 0);
        table[i] = crc;
    }
    return table;
}();

uint8_t byte_at(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

uint32_t number_at(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(byte_at(bytes, at + i)) << (8 * i);
    return value;
}

} // namespace

// The page's checksum is taken with its own four bytes counted as zeros.
uint32_t ogg_page_checksum(std::string_view page) {
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        const bool in_checksum = i >= ogg_checksum_at && i < ogg_checksum_at + 4;
        const uint8_t byte = in_checksum ? 0 : byte_at(page, i);
        crc = (crc << 8) ^ crc_table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

size_t ogg_page_size(std::string_view bytes) {
    if (bytes.size() < header_size) return 0;
    const size_t segments = byte_at(bytes, segment_count_at);
    if (bytes.size() < header_size + segments) return 0;
    size_t size = header_size + segments;
    for (size_t s = 0; s < segments; ++s) size += byte_at(bytes, header_size + s);
    return size <= bytes.size() ? size : 0;
}

bool is_whole_ogg(std::string_view file) {
    if (file.empty()) return false;
    while (!file.empty()) {
        const size_t size = ogg_page_size(file);
        if (size == 0 || !file.starts_with("OggS")) return false;
        const std::string_view page = file.substr(0, size);
        if (ogg_page_checksum(page) != number_at(page, ogg_checksum_at)) return false;
        file.remove_prefix(size);
    }
    return true;
}

std::vector<std::string> first_packets(std::string_view file, size_t count) {
    std::vector<std::string> packets;
    std::string packet;
    bool packet_open = false;
    while (packets.size() < count) {
        const size_t size = ogg_page_size(file);
        if (size == 0) break;
        const size_t segments = byte_at(file, segment_count_at);
        const bool continues = (byte_at(file, flags_at) & continued_packet) != 0;
        if (segments == 0 || continues != packet_open) break;
        size_t data_at = header_size + segments;
        for (size_t s = 0; s < segments && packets.size() < count; ++s) {
            const size_t length = byte_at(file, header_size + s);
            packet.append(file.substr(data_at, length));
            data_at += length;
            packet_open = length == full_segment;
            if (!packet_open) packets.push_back(std::exchange(packet, {}));
        }
        file.remove_prefix(size);
    }
    return packets;
}
