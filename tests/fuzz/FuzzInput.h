// A fuzzer's bytes read as a stream of host decisions. Past the end every read answers
// zero, so any input, however short, is a complete script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace orvfuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::size_t remaining() const { return empty() ? 0 : size_ - pos_; }

    std::uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(u16()) | (static_cast<std::uint32_t>(u16()) << 16); }
    bool flag() { return (byte() & 1) != 0; }

    // lo..hi inclusive; hi - lo must fit in 32 bits.
    std::int64_t intIn(std::int64_t lo, std::int64_t hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<std::int64_t>(u32() % span);
    }

    // Any bit pattern: NaN, infinities, denormals, negative zero.
    float rawFloat() {
        const std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    float unitFloat() { return static_cast<float>(u16()) / 65535.0f; }

    // A value a host might send, from the ordinary to the hostile.
    float hostValue() {
        static const float kSpecial[] = {0.0f,
                                         1.0f,
                                         0.5f,
                                         -0.0f,
                                         -1.0f,
                                         1.0000001f,
                                         1e30f,
                                         -1e30f,
                                         1e-40f,
                                         std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::max(),
                                         std::numeric_limits<float>::lowest(),
                                         std::numeric_limits<float>::denorm_min()};
        switch (byte() % 4) {
        case 0:
            return rawFloat();
        case 1:
            return kSpecial[byte() % (sizeof kSpecial / sizeof kSpecial[0])];
        default:
            return unitFloat();
        }
    }

    // Copies up to `max` bytes into `out`; answers how many.
    std::size_t take(void* out, std::size_t max) {
        const std::size_t n = remaining() < max ? remaining() : max;
        if (n) std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace orvfuzz
