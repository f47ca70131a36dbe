// The second-order sections of the band filter, in direct form II with the numerator
// 1 + b1·z^-1 + z^-2 (a pair of transmission zeros on the unit circle), and the two
// four-section cascades built from them. The coefficients come from table rows: a
// low-pass row is four (g, a2, a1, b1) groups, a high-pass row one gain and four
// (b1, a1, a2) groups. The sums are evaluated in the order written here, so that every
// build gives the same samples.
#pragma once

namespace orv {

constexpr int kBandSections = 4;
constexpr float kLowPassOutputFactor = 256.0f;  // undoes the 1/256 folded into the first gain

// The two delayed values of a section. T is the type of the section's arithmetic.
template <class T>
struct SectionState {
    T w1 = T(0);
    T w2 = T(0);
};

// One low-pass section with its own gain: w = g·u − a2·w2 − a1·w1, output w + w2 + b1·w1.
inline float lowPassSection(SectionState<float>& s, const float* gA2A1B1, float u) {
    const float w = gA2A1B1[0] * u - gA2A1B1[1] * s.w2 - gA2A1B1[2] * s.w1;
    const float out = w + s.w2 + gA2A1B1[3] * s.w1;
    s.w2 = s.w1;
    s.w1 = w;
    return out;
}

// One high-pass section on an input already scaled by the row gain:
// w = u − a1·w1 − a2·w2, output w + w2 + b1·w1.
template <class T>
inline T highPassSection(SectionState<T>& s, const float* b1A1A2, T u) {
    const T w = u - static_cast<T>(b1A1A2[1]) * s.w1 - static_cast<T>(b1A1A2[2]) * s.w2;
    const T out = w + s.w2 + static_cast<T>(b1A1A2[0]) * s.w1;
    s.w2 = s.w1;
    s.w1 = w;
    return out;
}

// The four low-pass sections of a 16-word row, then the output factor.
inline float lowPassCascade(SectionState<float> (&state)[kBandSections], const float* row, float x) {
    float u = x;
    for (int k = 0; k < kBandSections; ++k) u = lowPassSection(state[k], row + 4 * k, u);
    return kLowPassOutputFactor * u;
}

// The four high-pass sections of a 13-word row; the row gain scales the first input.
template <class T>
inline T highPassCascade(SectionState<T> (&state)[kBandSections], const float* row, T x) {
    T u = static_cast<T>(row[0]) * x;
    for (int k = 0; k < kBandSections; ++k) u = highPassSection(state[k], row + 1 + 3 * k, u);
    return u;
}

}  // namespace orv
