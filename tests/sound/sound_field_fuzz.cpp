// Sound files changed field by field (field_mutator.h): header fields, audio packets, page
// boundaries and headers, a second stream, every page checksum mended. Loading each must hold
// to what the byte-level fuzzer asks (sound_fuzz_checks.h).
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "field_mutator.h"
#include "sound_fuzz_checks.h"

namespace {

size_t copy_out(const std::string& file, uint8_t* out, size_t max_size) {
    if (file.size() > max_size) return 0;
    std::memcpy(out, file.data(), file.size());
    return file.size();
}

std::string_view as_text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed)
{
    std::string file(as_text(data, size));
    sound_test::mutate_ogg_fields(file, max_size, seed);
    return copy_out(file, data, max_size);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data1, size_t size1,
                                            const uint8_t* data2, size_t size2, uint8_t* out,
                                            size_t max_out_size, unsigned int seed)
{
    return copy_out(sound_test::cross_ogg_files(as_text(data1, size1), as_text(data2, size2),
                                                max_out_size, seed),
                    out, max_out_size);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sound_test::check_sound_file(data, size);
    return 0;
}
