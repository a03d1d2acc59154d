// Ogg pages, checked and taken apart before the decoder sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True when the file is nothing but whole Ogg pages, each with its right checksum. stb_vorbis
// does not check them, and some damaged headers make it leak, write past its arrays or free
// what it never allocated; a damaged or cut page is refused here instead.
bool is_whole_ogg(std::string_view file);

// The size of the page that starts the bytes, as its segment table gives it; 0 when the bytes
// end before it does.
size_t ogg_page_size(std::string_view bytes);

// Where a page carries its checksum: four bytes, least significant first.
inline constexpr size_t ogg_checksum_at = 22;

// The checksum a whole page should carry (the four bytes' own value is ignored).
uint32_t ogg_page_checksum(std::string_view page);

// The first COUNT packets of a file of whole pages, joined across pages as stb_vorbis joins
// them: a packet goes on into the next page only if that page says it continues one, and
// packets start nowhere else. Fewer when the pages end first or break that rule, or when a
// page holds no segment at all (stb_vorbis would read a stale one).
std::vector<std::string> first_packets(std::string_view file, size_t count);
