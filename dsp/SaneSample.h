// An input sample made safe for a signal path that feeds back on itself: NaN becomes
// silence and anything beyond any real signal is held to a large finite size, because a
// single bad sample would otherwise live on in a delay line or a filter state.
#pragma once

namespace orv {

inline float saneSample(float x) {
    constexpr float kLimit = 1e9f;
    if (x >= -kLimit && x <= kLimit) return x;
    if (x > kLimit) return kLimit;
    if (x < -kLimit) return -kLimit;
    return 0.0f;
}

}  // namespace orv
