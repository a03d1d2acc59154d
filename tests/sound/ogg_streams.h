// An Ogg file taken apart into the packets of its logical streams and where its pages break
// them, and put together again: a mutator changes packets and page boundaries and leaves the
// paging, the flags and the checksums to be redone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sound_test {

struct OggPacket {
    std::string bytes;
    // The stream's position at the packet's end. A page carries the one of the last packet that
    // ends on it; the others that end on the page are given positions between the page's and
    // the page before's, so that any of them can end a page once the packets are laced anew.
    uint64_t granule = 0;
};

struct OggStream {
    uint32_t serial = 0;
    std::vector<OggPacket> packets;
    // The lacing segments of each page, in order: where the page boundaries fall.
    std::vector<size_t> page_segments;
    bool ended = false; // its last page says that the stream ends there
};

struct OggFile {
    std::vector<OggStream> streams; // in the order their first pages come
    std::vector<size_t> page_streams; // the stream of each page, in the order of the file
};

// Ogg's largest lacing value and segment count; a segment this long goes on into the next.
inline constexpr size_t max_lacing = 255;

// The lacing segments a packet takes: one for each whole 255 bytes and a shorter one that ends
// it.
size_t segments_of(const OggPacket& packet);

// The whole pages at the start of the bytes. Packets are joined by their lacing alone, whatever
// the pages' flags say; a packet still open at the end is taken as it is.
OggFile parse_ogg(std::string_view bytes);

// The pages again, with right checksums: each stream's packets laced onto pages of
// page_segments segments (fewer pages when the packets take fewer segments, more of the largest
// page's size when they take more), numbered from 0, the first one beginning the stream, and
// the flags and granule positions that their packets give them. The streams' pages come in the
// order of page_streams, the pages it does not place after them, stream by stream.
std::string build_ogg(const OggFile& file);

} // namespace sound_test
