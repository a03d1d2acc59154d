/*
 * Takes an Ogg file apart into packets and laces them into pages again. Parsing sorts the pages
 * into streams by serial number and joins their segments, with a StreamReading for each stream
 * carrying an unfinished packet and the last position from page to page. Building cuts the packets
 * into segments, shares these out by the recorded page sizes, and interleaves the streams' pages
 * in the recorded order.
 */
#include "ogg_streams.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "ogg_mending.h"
#include "ogg_pages.h"

namespace sound_test {

namespace {

constexpr uint8_t continues_packet = 0x01;
constexpr uint8_t begins_stream = 0x02;
constexpr uint8_t ends_stream = 0x04;

// A stream's packet while its pages are read: the bytes so far, and the position of the last
// page on which a packet ended.
struct StreamReading {
    std::string open_packet;
    bool packet_open = false;
    uint64_t last_granule = 0;
};

size_t stream_index(OggFile& file, std::vector<StreamReading>& readings, uint32_t serial) {
    const auto found =
        std::find_if(file.streams.begin(), file.streams.end(),
                     [&](const OggStream& stream) { return stream.serial == serial; });
    if (found != file.streams.end()) return static_cast<size_t>(found - file.streams.begin());
    file.streams.emplace_back().serial = serial;
    readings.emplace_back();
    return file.streams.size() - 1;
}

// The packets that end on a page take positions spread evenly up to the page's; where the
// positions do not rise, all take the page's.
void spread_granules(std::span<OggPacket> ended, uint64_t from, uint64_t to) {
    // From 1000 to 1301 with three packets the step is 100: they get 1100, 1200 and, by the last
    // line, exactly 1301, as the division drops the remainder. A rise smaller than the number of
    // packets also gives step 0.
    const uint64_t step = to >= from && to != no_granule ? (to - from) / ended.size() : 0;
    for (size_t i = 0; i < ended.size(); ++i)
        ended[i].granule = step == 0 ? to : from + step * (i + 1);
    if (!ended.empty()) ended.back().granule = to;
}

void read_packets(const OggPage& page, OggStream& stream, StreamReading& reading) {
    const size_t first_ended = stream.packets.size();
    std::string_view body = page.body;
    for (const char lacing : page.lacing) {
        const auto length = static_cast<uint8_t>(lacing);
        reading.open_packet.append(body.substr(0, length));
        body.remove_prefix(length);
        reading.packet_open = length == max_lacing;
        // A segment below 255, even one of 0 bytes, ends the packet; the exchange empties
        // open_packet for the next. The position 0 stands until spread_granules sets it.
        if (!reading.packet_open)
            stream.packets.push_back({std::exchange(reading.open_packet, {}), 0});
    }
    // Without an ended packet the page has no position to give: last_granule stays, and
    // spread_granules, which divides by the number of packets, is not called.
    if (stream.packets.size() == first_ended) return;
    spread_granules(std::span(stream.packets).subspan(first_ended), reading.last_granule,
                    page.granule);
    reading.last_granule = page.granule;
}

// A packet's piece on a page: LENGTH bytes of packet PACKET from AT.
struct Segment {
    size_t packet;
    size_t at;
    size_t length;
    bool ends_packet() const { return length < max_lacing; }
};

// A packet of 600 bytes becomes 255, 255 and 90; one of 510 becomes 255, 255 and 0, since only a
// shorter segment ends a packet. An empty packet takes one segment of 0.
std::vector<Segment> segments(const std::vector<OggPacket>& packets) {
    std::vector<Segment> all;
    for (size_t p = 0; p < packets.size(); ++p) {
        const size_t size = packets[p].bytes.size();
        for (size_t at = 0;; at += max_lacing) {
            all.push_back({p, at, std::min(max_lacing, size - at)});
            if (all.back().ends_packet()) break;
        }
    }
    return all;
}

// The segments of each page: as the stream's pages had them, as long as there are segments
// left, then pages of the largest of those sizes.
std::vector<size_t> page_sizes(const std::vector<size_t>& page_segments, size_t segments_left) {
    // With recorded pages of 1, 20 and 10 segments, 25 segments make pages of 1, 20 and 4, and 40
    // make 1, 20, 10 and 9.
    std::vector<size_t> sizes;
    for (const size_t size : page_segments) {
        if (segments_left == 0) break;
        sizes.push_back(std::min({size, segments_left, max_lacing}));
        segments_left -= sizes.back();
    }
    // The lower limit of 1 keeps the loop below moving when every recorded page was without
    // segments; 255 is the most that the page's one-byte count can hold.
    const size_t largest = page_segments.empty()
                               ? max_lacing
                               : std::clamp<size_t>(*std::max_element(page_segments.begin(),
                                                                      page_segments.end()),
                                                    1, max_lacing);
    for (; segments_left > 0; segments_left -= sizes.back())
        sizes.push_back(std::min(largest, segments_left));
    return sizes;
}

void append_number(std::string& bytes, uint64_t value, size_t count) {
    for (size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

struct PageSpot {
    uint32_t sequence;
    bool continues;
    bool last;
};

std::string page(const OggStream& stream, std::span<const Segment> segments, PageSpot spot) {
    uint64_t granule = no_granule;
    for (const Segment& segment : segments)
        if (segment.ends_packet()) granule = stream.packets[segment.packet].granule;
    const uint8_t flags = (spot.continues ? continues_packet : 0) |
                          (spot.sequence == 0 ? begins_stream : 0) |
                          (spot.last && stream.ended ? ends_stream : 0);
    std::string bytes = "OggS";
    bytes.push_back('\0'); // version
    bytes.push_back(static_cast<char>(flags));
    append_number(bytes, granule, 8);
    append_number(bytes, stream.serial, 4);
    append_number(bytes, spot.sequence, 4);
    append_number(bytes, 0, 4); // the checksum, filled in below
    bytes.push_back(static_cast<char>(segments.size()));
    for (const Segment& segment : segments) bytes.push_back(static_cast<char>(segment.length));
    for (const Segment& segment : segments)
        bytes.append(stream.packets[segment.packet].bytes, segment.at, segment.length);
    put_number(bytes, ogg_checksum_at, ogg_page_checksum(bytes));
    return bytes;
}

std::vector<std::string> stream_pages(const OggStream& stream) {
    const std::vector<Segment> all = segments(stream.packets);
    const std::vector<size_t> sizes = page_sizes(stream.page_segments, all.size());
    std::vector<std::string> pages;
    bool packet_open = false;
    std::span<const Segment> rest(all);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::span<const Segment> on_page = rest.first(sizes[i]);
        rest = rest.subspan(sizes[i]);
        pages.push_back(page(stream, on_page,
                             {static_cast<uint32_t>(i), packet_open, i + 1 == sizes.size()}));
        // An empty page leaves the state alone, so a packet broken before it is still marked as
        // continued on the page after.
        if (!on_page.empty()) packet_open = !on_page.back().ends_packet();
    }
    return pages;
}

} // namespace

size_t segments_of(const OggPacket& packet) {
    return packet.bytes.size() / max_lacing + 1;
}

OggFile parse_ogg(std::string_view bytes) {
    OggFile file;
    std::vector<StreamReading> readings;
    while (const std::optional<OggPage> page = read_ogg_page(bytes)) {
        const size_t s = stream_index(file, readings, page->serial);
        // Looked up again for each page, since a new serial number makes stream_index grow the
        // vector, which may move the streams.
        OggStream& stream = file.streams[s];
        file.page_streams.push_back(s);
        stream.page_segments.push_back(page->lacing.size());
        stream.ended = page->ends_stream();
        read_packets(*page, stream, readings[s]);
        bytes.remove_prefix(page->bytes.size());
    }
    // A packet cut off by the end of the bytes takes the position of the last page on which a
    // packet ended. If its length is a multiple of 255, building adds an empty segment to end it.
    for (size_t s = 0; s < file.streams.size(); ++s)
        if (readings[s].packet_open)
            file.streams[s].packets.push_back(
                {std::move(readings[s].open_packet), readings[s].last_granule});
    return file;
}

std::string build_ogg(const OggFile& file) {
    std::vector<std::vector<std::string>> pages;
    for (const OggStream& stream : file.streams) pages.push_back(stream_pages(stream));
    std::vector<size_t> placed(pages.size());
    std::string bytes;
    // After a change, page_streams may name a stream that is gone or has run out of pages; such
    // entries are skipped.
    for (const size_t s : file.page_streams)
        if (s < pages.size() && placed[s] < pages[s].size()) bytes += pages[s][placed[s]++];
    for (size_t s = 0; s < pages.size(); ++s)
        for (; placed[s] < pages[s].size(); ++placed[s]) bytes += pages[s][placed[s]];
    return bytes;
}

} // namespace sound_test
