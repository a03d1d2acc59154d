// A check of an Ogg Vorbis stream's three header packets before the decoder sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// What the headers of a stream tell, once they check out.
struct VorbisHeaders {
    int channels = 0;
    uint32_t rate = 0;           // frames per second
    uint32_t comments = 0;       // user comments
    size_t comment_bytes = 0;    // of the vendor's name and the comments together
};

// The identification, comment and setup packets at the start of a file of whole Ogg pages,
// field by field; nothing when one is missing or cut, a length or count runs past its packet,
// or a channel count, rate, block size or code book lies outside what real streams use.
// stb_vorbis trusts these fields: it allocates what they claim, and on a failed allocation
// frees list entries it never set.
std::optional<VorbisHeaders> check_vorbis_headers(std::string_view file);
