// Mending an Ogg file after a deliberate damage, so that the damage gets past the page check
// to the headers and the decoder.
#pragma once

#include <string>

namespace sound_test {

// Gives each whole page at the start of the bytes its right checksum, and drops the rest from
// the first bytes that are no whole page.
void mend_ogg_pages(std::string& bytes);

} // namespace sound_test
