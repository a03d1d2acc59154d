// A mutator of Ogg Vorbis files that changes what the format's fields mean, not bytes: the
// fields of the three header packets where the header check reads them, the audio packets'
// bits, lengths and number, their granule positions, where the pages break them, the page
// headers, and a second logical stream. Every result is whole Ogg pages with right checksums,
// so that the change reaches the checks behind the page checksums and the decoder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sound_test {

// Makes one change to the file, the same for the same seed, and keeps it within MAX_SIZE bytes
// by dropping pages from its end; leaves a file that holds no page, or that no page of would
// fit, as it is.
void mutate_ogg_fields(std::string& file, size_t max_size, unsigned seed);

// INTO with one of its header packets, or a run of its audio packets, taken from FROM; within
// MAX_SIZE as above, and INTO as it is when either holds no page.
std::string cross_ogg_files(std::string_view into, std::string_view from, size_t max_size,
                            unsigned seed);

} // namespace sound_test
