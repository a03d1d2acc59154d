#include "ogg_pages.h"

#include <array>
#include <cstdint>

namespace {

// An Ogg page: "OggS", fields up to the checksum at byte 22, the segment count at byte 26, the
// segment sizes, then the data.
constexpr size_t header_size = 27;
constexpr size_t checksum_at = 22;
constexpr size_t segment_count_at = 26;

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

// The page's checksum is taken with its own four bytes counted as zeros.
uint32_t page_checksum(std::string_view page) {
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        const bool in_checksum = i >= checksum_at && i < checksum_at + 4;
        const uint8_t byte = in_checksum ? 0 : byte_at(page, i);
        crc = (crc << 8) ^ crc_table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

// The size of the whole page that starts the bytes, or 0 when it is cut short.
size_t page_size(std::string_view bytes) {
    if (bytes.size() < header_size) return 0;
    const size_t segments = byte_at(bytes, segment_count_at);
    if (bytes.size() < header_size + segments) return 0;
    size_t size = header_size + segments;
    for (size_t s = 0; s < segments; ++s) size += byte_at(bytes, header_size + s);
    return size <= bytes.size() ? size : 0;
}

} // namespace

bool is_whole_ogg(std::string_view file) {
    if (file.empty()) return false;
    while (!file.empty()) {
        const size_t size = page_size(file);
        if (size == 0 || !file.starts_with("OggS")) return false;
        const std::string_view page = file.substr(0, size);
        if (page_checksum(page) != number_at(page, checksum_at)) return false;
        file.remove_prefix(size);
    }
    return true;
}
