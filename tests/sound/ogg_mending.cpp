/*
 * Walks the pages from the start, overwriting each checksum in place, and cuts the string where no
 * whole page follows; bytes that begin with none end up empty.
 */
#include "ogg_mending.h"

#include <cstdint>
#include <string_view>

#include "ogg_pages.h"

namespace sound_test {

void put_number(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void mend_ogg_pages(std::string& bytes) {
    size_t at = 0;
    while (const std::optional<OggPage> page = read_ogg_page(std::string_view(bytes).substr(at))) {
        put_number(bytes, at + ogg_checksum_at, ogg_page_checksum(page->bytes));
        at += page->bytes.size();
    }
    bytes.resize(at);
}

} // namespace sound_test
