// Bits packed as Vorbis packs them, least significant first, for header packets written by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sound_test {

class BitWriter {
public:
    BitWriter& put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i, ++bits_) {
            if (bits_ % 8 == 0) bytes_.push_back('\0');
            bytes_.back() = static_cast<char>(bytes_.back() | ((value >> i) & 1) << (bits_ % 8));
        }
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    size_t bits_ = 0;
};

} // namespace sound_test
