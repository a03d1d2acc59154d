#include "field_mutator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "ogg_mending.h"
#include "ogg_pages.h"
#include "ogg_streams.h"
#include "vorbis_headers.h"

namespace sound_test {

namespace {

using Random = std::mt19937_64;

// The identification, comment and setup packets; the audio packets follow.
constexpr size_t header_packets = 3;

// Where a page header keeps these (ogg_pages.h keeps the checksum's place).
constexpr size_t flags_at = 5;
constexpr size_t granule_at = 6;
constexpr size_t serial_at = 14;
constexpr int page_flags = 3;

// The item at index I of a vector, as an iterator.
template <typename Items>
auto nth(Items& items, size_t i) {
    return items.begin() + static_cast<ptrdiff_t>(i);
}

// A number below N, which is above 0.
size_t below(Random& random, size_t n) {
    return static_cast<size_t>(random() % n);
}

bool one_in(Random& random, size_t n) {
    return below(random, n) == 0;
}

// Small numbers often, large ones now and then: below 2 to the power of a number below BITS.
size_t of_any_magnitude(Random& random, int bits) {
    return below(random, size_t{1} << below(random, static_cast<size_t>(bits)));
}

// --- A packet's bits, least significant first, as Vorbis packs them ------------------------

// Bits past the packet's end read as zeros, as the header check reads them.
uint32_t bits_at(std::string_view packet, uint64_t at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        const uint64_t bit = at + static_cast<uint64_t>(i);
        if (bit / 8 < packet.size() && (static_cast<uint8_t>(packet[bit / 8]) >> (bit % 8) & 1))
            value |= uint32_t{1} << i;
    }
    return value;
}

// Bits past the packet's end are left unwritten.
void set_bits(std::string& packet, uint64_t at, int width, uint32_t value) {
    for (int i = 0; i < width && (at + static_cast<uint64_t>(i)) / 8 < packet.size(); ++i) {
        const uint64_t bit = at + static_cast<uint64_t>(i);
        const auto mask = static_cast<uint8_t>(1u << (bit % 8));
        auto byte = static_cast<uint8_t>(packet[bit / 8]);
        byte = (value >> i & 1) ? byte | mask : byte & ~mask;
        packet[bit / 8] = static_cast<char>(byte);
    }
}

void flip_bit(std::string& packet, uint64_t bit) {
    set_bits(packet, bit, 1, ~bits_at(packet, bit, 1));
}

// The bits [FROM, TO) of the packet read twice in a row, or taken out.
void repeat_or_drop_bits(std::string& packet, uint64_t from, uint64_t to, bool repeat) {
    std::vector<bool> bits;
    for (uint64_t bit = 0; bit < packet.size() * uint64_t{8}; ++bit)
        bits.push_back(bits_at(packet, bit, 1) != 0);
    to = std::min<uint64_t>(to, bits.size());
    if (from >= to) return;
    const auto begin = nth(bits, from);
    const auto end = nth(bits, to);
    if (repeat) {
        const std::vector<bool> run(begin, end);
        bits.insert(end, run.begin(), run.end());
    } else {
        bits.erase(begin, end);
    }
    packet.assign((bits.size() + 7) / 8, '\0');
    for (size_t bit = 0; bit < bits.size(); ++bit) set_bits(packet, bit, 1, bits[bit]);
}

// --- The header packets' fields ----------------------------------------------------------

// The fields of the stream's header packets that take bits, as the header check reads them off
// the stream's pages, up to where it stops.
std::vector<HeaderField> header_fields(const OggStream& stream) {
    OggFile headers;
    OggStream& alone = headers.streams.emplace_back();
    alone.serial = stream.serial;
    alone.page_segments = stream.page_segments;
    alone.packets.assign(stream.packets.begin(),
                         nth(stream.packets, std::min(header_packets, stream.packets.size())));
    std::vector<HeaderField> fields;
    check_vorbis_headers(build_ogg(headers), &fields);
    std::erase_if(fields, [](const HeaderField& field) { return field.width == 0; });
    return fields;
}

uint32_t value_of(const OggStream& stream, const HeaderField& field) {
    return bits_at(stream.packets[field.packet].bytes, field.bit, field.width);
}

const HeaderField& any_field_of_width(const std::vector<HeaderField>& fields, uint8_t width,
                                      Random& random) {
    std::vector<const HeaderField*> alike;
    for (const HeaderField& field : fields)
        if (field.width == width) alike.push_back(&field);
    return *alike[below(random, alike.size())];
}

// Now any field, now one of a width picked first: the few counts, indices and types are then as
// likely to change as the thousands of code word lengths.
const HeaderField& pick_field(const std::vector<HeaderField>& fields, Random& random) {
    const HeaderField& any = fields[below(random, fields.size())];
    if (one_in(random, 2)) return any;
    std::vector<uint8_t> widths;
    for (const HeaderField& field : fields) widths.push_back(field.width);
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    return any_field_of_width(fields, widths[below(random, widths.size())], random);
}

// What a field becomes: a bound of its width, a step from what it was, a value that another
// field of its width holds, a small count, or any.
uint32_t new_value(uint32_t old, uint32_t other_field, int width, Random& random) {
    const uint32_t largest = width >= 32 ? ~uint32_t{0} : (uint32_t{1} << width) - 1;
    switch (below(random, 7)) {
    case 0: return 0;
    case 1: return largest;
    case 2: return (old + 1) & largest;
    case 3: return (old - 1) & largest;
    case 4: return other_field;
    case 5: return static_cast<uint32_t>(1 + below(random, 16)) & largest;
    default: return static_cast<uint32_t>(random()) & largest;
    }
}

void change_header_field(OggFile& file, Random& random) {
    OggStream& stream = file.streams.front();
    const std::vector<HeaderField> fields = header_fields(stream);
    if (fields.empty()) return;
    const HeaderField& field = pick_field(fields, random);
    const HeaderField& other = any_field_of_width(fields, field.width, random);
    set_bits(stream.packets[field.packet].bytes, field.bit, field.width,
             new_value(value_of(stream, field), value_of(stream, other), field.width, random));
}

// A run of header fields (part of a code book, a whole floor, a mapping) read twice or not at
// all: the count before it then tells of more items, or fewer, than the bits hold.
void repeat_or_drop_header_fields(OggFile& file, Random& random) {
    OggStream& stream = file.streams.front();
    const std::vector<HeaderField> fields = header_fields(stream);
    if (fields.empty()) return;
    const size_t first = below(random, fields.size());
    size_t last = std::min(fields.size() - 1, first + of_any_magnitude(random, 10));
    while (fields[last].packet != fields[first].packet) --last;
    repeat_or_drop_bits(stream.packets[fields[first].packet].bytes, fields[first].bit,
                        fields[last].bit + fields[last].width, one_in(random, 2));
}

// --- Packets ----------------------------------------------------------------------------

struct Run {
    size_t begin;
    size_t end;
};

// A run of up to eight packets, of the audio packets mostly, anywhere now and then; empty when
// there are none.
Run packet_run(const std::vector<OggPacket>& packets, Random& random) {
    const size_t first = one_in(random, 8) ? 0 : std::min(header_packets, packets.size());
    const size_t begin = first + below(random, packets.size() - first + 1);
    return {begin, std::min(packets.size(), begin + 1 + below(random, 8))};
}

std::optional<size_t> pick_audio_packet(const OggStream& stream, Random& random) {
    if (stream.packets.size() <= header_packets) return std::nullopt;
    return header_packets + below(random, stream.packets.size() - header_packets);
}

// Half of the flips fall in the first bits, which tell the packet's kind, mode and windows.
void flip_audio_bits(OggFile& file, Random& random) {
    const std::optional<size_t> p = pick_audio_packet(file.streams.front(), random);
    if (!p) return;
    std::string& packet = file.streams.front().packets[*p].bytes;
    const uint64_t bits = packet.size() * uint64_t{8};
    for (size_t flips = 1 + below(random, 8); flips > 0 && bits > 0; --flips)
        flip_bit(packet, below(random, one_in(random, 2) ? std::min<uint64_t>(bits, 16) : bits));
}

// Silence or a blare, as far as the decoder is concerned: bytes all zeros or all ones.
void fill_audio_bytes(OggFile& file, Random& random) {
    const std::optional<size_t> p = pick_audio_packet(file.streams.front(), random);
    if (!p) return;
    std::string& packet = file.streams.front().packets[*p].bytes;
    const size_t begin = below(random, packet.size() + 1);
    const size_t count = std::min(packet.size() - begin, 1 + of_any_magnitude(random, 12));
    const char fill = one_in(random, 2) ? '\0' : '\xff';
    std::fill_n(nth(packet, begin), count, fill);
}

// A packet emptied, cut short, or grown by bytes of chance or by a copy of its own end.
void resize_packet(OggFile& file, Random& random) {
    std::vector<OggPacket>& packets = file.streams.front().packets;
    const Run run = packet_run(packets, random);
    if (run.begin == run.end) return;
    std::string& packet = packets[run.begin].bytes;
    switch (below(random, 4)) {
    case 0: packet.clear(); break;
    case 1: packet.resize(below(random, packet.size() + 1)); break;
    case 2:
        for (size_t grow = 1 + of_any_magnitude(random, 12); grow > 0; --grow)
            packet.push_back(static_cast<char>(random()));
        break;
    default: packet += packet.substr(below(random, packet.size() + 1)); break;
    }
}

void duplicate_packets(OggFile& file, Random& random) {
    std::vector<OggPacket>& packets = file.streams.front().packets;
    const Run run = packet_run(packets, random);
    const std::vector<OggPacket> copy(nth(packets, run.begin), nth(packets, run.end));
    packets.insert(nth(packets, run.end), copy.begin(), copy.end());
}

void drop_packets(OggFile& file, Random& random) {
    std::vector<OggPacket>& packets = file.streams.front().packets;
    const Run run = packet_run(packets, random);
    packets.erase(nth(packets, run.begin), nth(packets, run.end));
}

// --- Granule positions -------------------------------------------------------------------

uint64_t new_granule(uint64_t old, Random& random) {
    switch (below(random, 7)) {
    case 0: return 0;
    case 1: return no_granule;
    case 2: return old + 1;
    case 3: return old - 1;
    case 4: return old / 2;
    case 5: return old * 2;
    default: return random() >> below(random, 64);
    }
}

// The last packet's mostly: its page states the stream's length.
void change_granule(OggFile& file, Random& random) {
    std::vector<OggPacket>& packets = file.streams.front().packets;
    if (packets.empty()) return;
    OggPacket& packet = one_in(random, 2) ? packets.back() : packets[below(random, packets.size())];
    packet.granule = new_granule(packet.granule, random);
}

// --- Pages -------------------------------------------------------------------------------

OggStream& pick_stream(OggFile& file, Random& random) {
    return one_in(random, 4) ? file.streams[below(random, file.streams.size())]
                             : file.streams.front();
}

size_t segment_count(const OggStream& stream) {
    return std::accumulate(stream.packets.begin(), stream.packets.end(), size_t{0},
                           [](size_t sum, const OggPacket& packet) {
                               return sum + segments_of(packet);
                           });
}

// Pages of one size from 1 to 255 segments, the first page left as it was but now and then
// (the header check wants the identification packet alone on it).
void relace_evenly(OggFile& file, Random& random) {
    OggStream& stream = pick_stream(file, random);
    const size_t size = std::min(max_lacing, 1 + of_any_magnitude(random, 9));
    const size_t segments = segment_count(stream);
    std::vector<size_t> pages;
    if (!stream.page_segments.empty() && !one_in(random, 8))
        pages.push_back(stream.page_segments.front());
    for (size_t laced = pages.empty() ? 0 : pages.front(); laced < segments; laced += size)
        pages.push_back(size);
    stream.page_segments = std::move(pages);
}

// After the identification packet alone, pages that each end with a packet, every Nth one.
void relace_at_packet_ends(OggFile& file, Random& random) {
    OggStream& stream = pick_stream(file, random);
    const size_t packets_a_page = 1 + below(random, 8);
    std::vector<size_t> pages;
    size_t on_page = 0;
    for (size_t p = 0; p < stream.packets.size(); ++p) {
        on_page += segments_of(stream.packets[p]);
        if (p % packets_a_page != 0 && p + 1 != stream.packets.size()) continue;
        for (; on_page > 0; on_page -= pages.back()) pages.push_back(std::min(on_page, max_lacing));
    }
    stream.page_segments = std::move(pages);
}

// One page cut in two (either part may be empty), or two pages joined.
void split_or_merge_page(OggFile& file, Random& random) {
    std::vector<size_t>& pages = pick_stream(file, random).page_segments;
    if (pages.empty()) return;
    const size_t p = below(random, pages.size());
    if (p + 1 < pages.size() && pages[p] + pages[p + 1] <= max_lacing && one_in(random, 2)) {
        pages[p] += pages[p + 1];
        pages.erase(nth(pages, p + 1));
        return;
    }
    const size_t first_part = below(random, pages[p] + 1);
    const size_t second_part = pages[p] - first_part;
    pages[p] = first_part;
    pages.insert(nth(pages, p + 1), second_part);
}

// A second logical stream: the first one's headers and a run of its audio, under another serial
// number or now and then the same, its pages mixed into the first one's or after them all.
void add_second_stream(OggFile& file, Random& random) {
    OggStream second = file.streams.front();
    if (!one_in(random, 4)) second.serial = static_cast<uint32_t>(random());
    const Run audio = packet_run(second.packets, random);
    const size_t headers = std::min(header_packets, audio.begin);
    second.packets.erase(nth(second.packets, audio.end), second.packets.end());
    second.packets.erase(nth(second.packets, headers), nth(second.packets, audio.begin));
    file.streams.push_back(std::move(second));
    if (one_in(random, 2)) return;
    std::vector<size_t> mixed;
    for (const size_t s : file.page_streams) {
        mixed.push_back(s);
        if (one_in(random, 2)) mixed.push_back(file.streams.size() - 1);
    }
    file.page_streams = std::move(mixed);
}

// --- Page headers, in the bytes ----------------------------------------------------------

std::vector<OggPage> pages_of(std::string_view file) {
    std::vector<OggPage> pages;
    while (const std::optional<OggPage> page = read_ogg_page(file)) {
        pages.push_back(*page);
        file.remove_prefix(page->bytes.size());
    }
    return pages;
}

// The first pages, which hold the headers, and the last one mostly: they say where the stream
// begins and ends.
const OggPage& pick_page(const std::vector<OggPage>& pages, Random& random) {
    constexpr size_t first_pages = 3;
    switch (below(random, 3)) {
    case 0: return pages[below(random, std::min(pages.size(), first_pages))];
    case 1: return pages.back();
    default: return pages[below(random, pages.size())];
    }
}

// One page's header tells otherwise than its place: a flag flipped, another granule position,
// another serial number. The checksum is mended after.
void lie_in_page_header(std::string& file, Random& random) {
    const std::vector<OggPage> pages = pages_of(file);
    if (pages.empty()) return;
    const OggPage& page = pick_page(pages, random);
    const auto at = static_cast<size_t>(page.bytes.data() - file.data());
    switch (below(random, 3)) {
    case 0:
        file[at + flags_at] = static_cast<char>(page.flags ^ 1 << below(random, page_flags));
        break;
    case 1: {
        const uint64_t granule = new_granule(page.granule, random);
        put_number(file, at + granule_at, static_cast<uint32_t>(granule));
        put_number(file, at + granule_at + 4, static_cast<uint32_t>(granule >> 32));
        break;
    }
    default:
        put_number(file, at + serial_at,
                   one_in(random, 2) ? page.serial + 1 : static_cast<uint32_t>(random()));
        break;
    }
}

// --- The changes, and how often each is made ----------------------------------------------

using Change = void (*)(std::string& file, Random& random);

template <void (*change)(OggFile&, Random&)>
void on_streams(std::string& file, Random& random) {
    OggFile ogg = parse_ogg(file);
    change(ogg, random);
    file = build_ogg(ogg);
}

struct Mutation {
    Change change;
    size_t weight;
};

// The header fields most: the checks stand or fall by them.
constexpr std::array mutations = {
    Mutation{on_streams<change_header_field>, 10},
    Mutation{on_streams<repeat_or_drop_header_fields>, 3},
    Mutation{on_streams<flip_audio_bits>, 3},
    Mutation{on_streams<fill_audio_bytes>, 1},
    Mutation{on_streams<resize_packet>, 2},
    Mutation{on_streams<duplicate_packets>, 1},
    Mutation{on_streams<drop_packets>, 1},
    Mutation{on_streams<change_granule>, 2},
    Mutation{on_streams<relace_evenly>, 1},
    Mutation{on_streams<relace_at_packet_ends>, 1},
    Mutation{on_streams<split_or_merge_page>, 1},
    Mutation{on_streams<add_second_stream>, 1},
    Mutation{lie_in_page_header, 1},
};

Change pick_change(Random& random) {
    size_t total = 0;
    for (const Mutation& mutation : mutations) total += mutation.weight;
    size_t pick = below(random, total);
    for (const Mutation& mutation : mutations) {
        if (pick < mutation.weight) return mutation.change;
        pick -= mutation.weight;
    }
    return mutations.back().change;
}

// A header packet of the donor's in place of this one's, or a run of its audio packets in
// place of a run of this one's.
void take_packets(OggStream& into, const OggStream& donor, Random& random) {
    if (one_in(random, 2)) {
        const size_t p = below(random, header_packets);
        if (p < into.packets.size() && p < donor.packets.size()) into.packets[p] = donor.packets[p];
        return;
    }
    const Run taken = packet_run(donor.packets, random);
    const Run replaced = packet_run(into.packets, random);
    const auto at =
        into.packets.erase(nth(into.packets, replaced.begin), nth(into.packets, replaced.end));
    into.packets.insert(at, nth(donor.packets, taken.begin), nth(donor.packets, taken.end));
}

// Drops pages from the end until the file fits, and mends the checksums; false when no page
// fits.
bool fit_within(std::string& file, size_t max_size) {
    if (file.size() > max_size) file.resize(max_size);
    mend_ogg_pages(file);
    return !file.empty();
}

} // namespace

void mutate_ogg_fields(std::string& file, size_t max_size, unsigned seed) {
    if (!read_ogg_page(file)) return;
    Random random(seed);
    std::string mutant = file;
    pick_change(random)(mutant, random);
    if (fit_within(mutant, max_size)) file = std::move(mutant);
}

std::string cross_ogg_files(std::string_view into, std::string_view from, size_t max_size,
                            unsigned seed) {
    OggFile crossed = parse_ogg(into);
    const OggFile donor = parse_ogg(from);
    if (crossed.streams.empty() || donor.streams.empty()) return std::string(into);
    Random random(seed);
    take_packets(crossed.streams.front(), donor.streams.front(), random);
    std::string bytes = build_ogg(crossed);
    return fit_within(bytes, max_size) ? bytes : std::string(into);
}

} // namespace sound_test
