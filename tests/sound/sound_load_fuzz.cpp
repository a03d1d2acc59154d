// Any bytes as a sound file, each whole Ogg page at their start given its right checksum, so
// that damage gets past the page check to the headers and the decoder. Loading the file (read,
// decoded, brought to the output rate) must hold to what sound_fuzz_checks.h asks.
#include <cstdint>
#include <cstring>
#include <string>

#include "ogg_mending.h"
#include "sound_fuzz_checks.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int /*seed*/)
{
    std::string bytes(reinterpret_cast<char*>(data), LLVMFuzzerMutate(data, size, max_size));
    sound_test::mend_ogg_pages(bytes);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sound_test::check_sound_file(data, size);
    return 0;
}
