/*
 * Walks the bytes page by page, rewriting each page's checksum in place.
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
    for (;;) {
        const std::string_view rest = std::string_view(bytes).substr(at);
        const size_t size = ogg_page_size(rest);
        // A size of 0 has to end the loop, since `at` would never advance.
        if (size == 0 || !rest.starts_with("OggS")) break;
        put_number(bytes, at + ogg_checksum_at, ogg_page_checksum(rest.substr(0, size)));
        at += size;
    }
    // Without a whole page at the start this empties the string.
    bytes.resize(at);
}

} // namespace sound_test
