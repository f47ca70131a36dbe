// Turning the controls' single-precision geometry into pixels.
#pragma once

#include <cstdint>

namespace orv {

// Truncates toward zero, as every pixel conversion of the controls does. A value from
// outside that is not a number, or far off the window, is held at a harmless pixel
// instead of being converted with undefined results.
inline std::int32_t truncPixel(float v) {
    constexpr float kFar = 1.0e6f;
    if (!(v == v)) return 0;
    if (v > kFar) return static_cast<std::int32_t>(kFar);
    if (v < -kFar) return -static_cast<std::int32_t>(kFar);
    return static_cast<std::int32_t>(v);
}

}  // namespace orv
