// Anti-denormal noise: a signed 16-bit state multiplied by an odd factor at every use
// (wrapping to 16 bits, so it never reaches zero) and scaled by 1e-15. Added to signals
// that feed back on themselves, it keeps them out of the denormal range in silence.
#pragma once

#include <cstdint>

namespace orv {

struct DenormalNoise {
    static constexpr float kScale = 1e-15f;

    std::int16_t state = 1;

    // Two's-complement wrap of an integer product to 16 bits, well defined for any value.
    static std::int16_t wrap16(std::int32_t value) {
        const std::int32_t low = value & 0xffff;
        return static_cast<std::int16_t>(low >= 0x8000 ? low - 0x10000 : low);
    }

    // Multiplies the state by `factor` and answers the new state as a noise sample.
    float advance(std::int32_t factor) {
        state = wrap16(static_cast<std::int32_t>(state) * factor);
        return static_cast<float>(state) * kScale;
    }

    // The sample that `advance(factor)` would give, leaving the state as it is.
    float peek(std::int32_t factor) const {
        return static_cast<float>(wrap16(static_cast<std::int32_t>(state) * factor)) * kScale;
    }
};

}  // namespace orv
