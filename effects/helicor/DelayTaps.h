// Helicor's circular delay lines: their length, the index mask every index is wrapped
// with, and the read of a tap between two samples.
#pragma once

#include <cstdint>

#include "dsp/Truncate.h"

namespace orv::helicor {

// 2^17 samples: also the longest delay the delay parameters can ask for.
constexpr std::int32_t kLineLength = 131072;
constexpr std::int32_t kLineMask = kLineLength - 1;
constexpr float kLineLengthF = static_cast<float>(kLineLength);

// Linear interpolation at `where` samples into the line, wrapped into it. The fraction is
// taken after truncation toward zero, so a negative position leans on the sample above.
inline float readInterpolated(const float* line, float where) {
    const std::int32_t whole = truncateToInt(where);
    const float fraction = where - static_cast<float>(whole);
    const std::int32_t at = whole & kLineMask;
    const float s0 = line[at];
    const float s1 = line[(at + 1) & kLineMask];
    return s0 + (s1 - s0) * fraction;
}

}  // namespace orv::helicor
