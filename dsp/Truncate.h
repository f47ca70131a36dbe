// Float-to-integer conversion by truncation toward zero that is defined for every float:
// values beyond the 32-bit range are held at its ends and NaN becomes 0, where a plain
// cast would be undefined behaviour.
#pragma once

#include <cstdint>
#include <limits>

namespace orv {

inline std::int32_t truncateToInt(float x) {
    constexpr float kTwoPow31 = 2147483648.0f;
    if (x > -kTwoPow31 && x < kTwoPow31) return static_cast<std::int32_t>(x);
    if (x >= kTwoPow31) return std::numeric_limits<std::int32_t>::max();
    if (x <= -kTwoPow31) return std::numeric_limits<std::int32_t>::min();
    return 0;
}

}  // namespace orv
