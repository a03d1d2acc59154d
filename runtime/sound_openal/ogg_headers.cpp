#include "ogg_headers.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

// An Ogg page: "OggS", 22 bytes of fields, the segment count, the segment sizes, the data.
constexpr size_t page_header_size = 27;
constexpr size_t segment_count_at = 26;
// A segment shorter than this ends its packet.
constexpr size_t full_segment = 255;

// "\x03vorbis", then the vendor string, the comment count, the comments, the framing byte.
constexpr std::string_view comment_packet_start = "\x03vorbis";

uint8_t byte_at(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

// The stream's second packet, gathered from the segments of the pages it spans.
std::optional<std::string> second_packet(std::string_view ogg) {
    std::string packet;
    int packets_ended = 0;
    size_t page = 0;
    while (page + page_header_size <= ogg.size() && ogg.substr(page, 4) == "OggS") {
        const size_t segments = byte_at(ogg, page + segment_count_at);
        size_t data = page + page_header_size + segments;
        if (data > ogg.size()) return std::nullopt;
        for (size_t s = 0; s < segments; ++s) {
            const size_t size = byte_at(ogg, page + page_header_size + s);
            if (data + size > ogg.size()) return std::nullopt;
            if (packets_ended == 1) packet.append(ogg.substr(data, size));
            data += size;
            if (size < full_segment && ++packets_ended == 2) return packet;
        }
        page = data;
    }
    return std::nullopt;
}

// Takes a little-endian 32-bit number off the front.
std::optional<uint32_t> take_number(std::string_view& rest) {
    if (rest.size() < 4) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(byte_at(rest, i)) << (8 * i);
    rest.remove_prefix(4);
    return value;
}

// Takes a 32-bit length and as many bytes off the front.
bool take_string(std::string_view& rest) {
    const std::optional<uint32_t> size = take_number(rest);
    if (!size || *size > rest.size()) return false;
    rest.remove_prefix(*size);
    return true;
}

} // namespace

bool comment_header_is_whole(std::string_view ogg) {
    const std::optional<std::string> packet = second_packet(ogg);
    if (!packet || !packet->starts_with(comment_packet_start)) return false;
    std::string_view rest(*packet);
    rest.remove_prefix(comment_packet_start.size());
    if (!take_string(rest)) return false; // the vendor
    const std::optional<uint32_t> comments = take_number(rest);
    // Each comment takes at least the 4 bytes of its length.
    if (!comments || *comments > rest.size() / 4) return false;
    for (uint32_t i = 0; i < *comments; ++i)
        if (!take_string(rest)) return false;
    return !rest.empty(); // the framing byte
}
