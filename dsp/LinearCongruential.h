// The classic 32-bit linear congruential generator: state = state * 1103515245 + 12345
// (wrapping), each draw the 15 bits above the lowest 16. Cheap and reproducible from a
// seed, which is all the effects ask of their random choices.
#pragma once

#include <cstdint>

namespace orv {

class LinearCongruential {
public:
    static constexpr std::int32_t kMaxDraw = 0x7fff;

    void seed(std::uint32_t value) { state_ = value; }
    std::uint32_t state() const { return state_; }

    // The next draw, 0..32767.
    std::int32_t draw() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<std::int32_t>((state_ >> 16) & 0x7fffu);
    }

    // The next draw as a float in [0, 1].
    float drawUnit() { return static_cast<float>(draw()) / static_cast<float>(kMaxDraw); }

private:
    std::uint32_t state_ = 1;
};

}  // namespace orv
