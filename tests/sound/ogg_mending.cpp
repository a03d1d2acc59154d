#include "ogg_mending.h"

#include <cstdint>
#include <string_view>

#include "ogg_pages.h"

namespace sound_test {

namespace {

constexpr size_t checksum_at = 22;

} // namespace

void mend_ogg_pages(std::string& bytes) {
    size_t at = 0;
    for (;;) {
        const std::string_view rest = std::string_view(bytes).substr(at);
        const size_t size = ogg_page_size(rest);
        if (size == 0 || !rest.starts_with("OggS")) break;
        const uint32_t checksum = ogg_page_checksum(rest.substr(0, size));
        for (size_t i = 0; i < 4; ++i)
            bytes[at + checksum_at + i] = static_cast<char>(checksum >> (8 * i));
        at += size;
    }
    bytes.resize(at);
}

} // namespace sound_test
