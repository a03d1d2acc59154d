// A check of an Ogg Vorbis stream's three header packets before the decoder sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// What the headers of a stream tell, once they check out.
struct VorbisHeaders {
    int channels = 0;
    uint32_t rate = 0;  // frames per second
    size_t bytes = 0;   // of the three packets together
};

// Where a field of the headers lies, for tools that rewrite fields: the packet (0 the
// identification, 1 the comments, 2 the setup), the field's first bit from the packet's start
// (Vorbis packs bits least significant first) and its width.
struct HeaderField {
    uint8_t packet = 0;
    uint64_t bit = 0;
    uint8_t width = 0;
};

// The identification, comment and setup packets at the start of a file of whole Ogg pages,
// field by field; nothing when one is missing, cut or laid out on its pages otherwise than
// stb_vorbis reads it, a length or count runs past its packet, or any field lies outside what
// stb_vorbis decodes safely and real streams use. stb_vorbis trusts these fields: it sizes its
// tables by them, indexes fixed arrays with them and decodes with every code book they name.
// FIELDS, when given, receives every field read, in order, up to the first that fails.
std::optional<VorbisHeaders> check_vorbis_headers(std::string_view file,
                                                  std::vector<HeaderField>* fields = nullptr);
