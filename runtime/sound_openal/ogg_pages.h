// Ogg pages, checked and taken apart before the decoder sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A page taken apart; views into the file's bytes.
struct OggPage {
    std::string_view bytes; // the whole page
    uint8_t version = 0;
    uint8_t flags = 0;
    uint64_t granule = 0;   // the frames of the stream up to the last packet that ends here
    uint32_t serial = 0;    // the logical stream the page belongs to
    std::string_view lacing; // the segment sizes
    std::string_view body;

    bool continues_packet() const { return (flags & 0x01) != 0; }
    bool begins_stream() const { return (flags & 0x02) != 0; }
    bool ends_stream() const { return (flags & 0x04) != 0; }
};

// The granule position of a page on which no packet ends.
inline constexpr uint64_t no_granule = ~uint64_t{0};

// The page at the start of the bytes, as its header and segment table give it; nothing when it
// does not start with "OggS" or the bytes end before the page does. The checksum is not looked at.
std::optional<OggPage> read_ogg_page(std::string_view bytes);

// Where a page carries its checksum: four bytes, least significant first.
inline constexpr size_t ogg_checksum_at = 22;

// The checksum a whole page should carry (the four bytes' own value is ignored).
uint32_t ogg_page_checksum(std::string_view page);

// True when the file is nothing but whole Ogg pages of version 0, each with its right checksum,
// of one logical stream: one serial number, begun by the first page alone and ended by the last
// at most. stb_vorbis checks none of this: it reads a damaged page as it comes, takes the pages
// of a second stream for its own, and trims the sound at every page that claims to end it.
bool is_whole_ogg(std::string_view file);

// The frames the stream says it holds: the granule position of its last page that has one;
// nothing when no page has one.
std::optional<uint64_t> stated_frames(std::string_view file);

// The first COUNT packets of a file of whole pages, joined across pages as stb_vorbis joins
// them: a packet goes on into the next page only if that page says it continues one, and
// packets start nowhere else. Fewer when the pages end first or break that rule, or when a
// page holds no segment at all (stb_vorbis would read a stale one).
std::vector<std::string> first_packets(std::string_view file, size_t count);
