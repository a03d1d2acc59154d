// Mending an Ogg file after a deliberate damage, so that the damage gets past the page check
// to the headers and the decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sound_test {

// Puts the 32-bit value at the byte position, least significant byte first, as Ogg and Vorbis
// store their numbers.
void put_number(std::string& bytes, size_t at, uint32_t value);

// Gives each whole page at the start of the bytes its right checksum, and drops the rest from
// the first bytes that are no whole page.
void mend_ogg_pages(std::string& bytes);

} // namespace sound_test
