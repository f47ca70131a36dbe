// Drives the band filter directly with test signals and measures what comes out: the
// tables are loaded once, every rig starts from the filter's construction state.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/stratel/BandFilter.h"
#include "effects/stratel/BandMapping.h"
#include "resources/coefficients/loader/band_filter_tables.h"

namespace stratel_test {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

inline bool tablesLoaded() {
    static const bool loaded = orv::loadBandFilterTables();
    return loaded;
}

// The edge value whose table index is `row` (3 to 511).
inline float edgeValueOfRow(double row) {
    return static_cast<float>((row - orv::stratel::kLowestEdgeIndex) / orv::stratel::kEdgeIndexSpan);
}

// Per-channel settings of a test run.
struct Band {
    float high = 0.9f;
    float low = 0.1f;
    bool reject = false;
    float gain = 96.0f / 108.0f;  // 0 dB
};

template <int Channels>
class FilterRig {
public:
    explicit FilterRig(const Band& band, float wetDry = 1.0f) {
        filter.reset();
        filter.restartNoise();
        for (int c = 0; c < Channels; ++c) set(c, band);
        filter.setMix(wetDry);
    }

    void set(int channel, const Band& band) {
        filter.setHighEdge(channel, band.high);
        filter.setLowEdge(channel, band.low);
        filter.setReject(channel, band.reject);
        filter.setGain(channel, band.gain);
    }

    // Processes `input` (the same signal into every channel) in blocks of `block`;
    // answers output 0 and, when asked, output 1.
    std::vector<float> run(const std::vector<float>& input, int block = 64, std::vector<float>* second = nullptr,
                           const std::vector<float>* secondInput = nullptr) {
        std::vector<float> out0(input.size()), out1(input.size());
        for (std::size_t start = 0; start < input.size(); start += static_cast<std::size_t>(block)) {
            const auto n = static_cast<std::int32_t>(
                std::min<std::size_t>(static_cast<std::size_t>(block), input.size() - start));
            const float* inputs[2] = {input.data() + start,
                                      (secondInput ? *secondInput : input).data() + start};
            float* outputs[2] = {out0.data() + start, out1.data() + start};
            filter.process(inputs, outputs, n, true);
        }
        if (second) *second = out1;
        return out0;
    }

    orv::stratel::BandFilter<Channels> filter;
};

inline std::vector<float> sine(double hz, std::size_t frames, double amplitude = 1.0) {
    std::vector<float> s(frames);
    for (std::size_t n = 0; n < frames; ++n)
        s[n] = static_cast<float>(amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(n) / kRate));
    return s;
}

// The level in dB of a sine of `hz` in the last `window` samples, by correlation with a
// sine and a cosine of that frequency (so noise and other frequencies barely count).
inline double sineLevelDb(const std::vector<float>& y, double hz, std::size_t window) {
    double re = 0.0, im = 0.0;
    const std::size_t first = y.size() - window;
    for (std::size_t n = first; n < y.size(); ++n) {
        const double phase = 2.0 * kPi * hz * static_cast<double>(n) / kRate;
        re += y[n] * std::cos(phase);
        im += y[n] * std::sin(phase);
    }
    const double amplitude = 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(window);
    return 20.0 * std::log10(amplitude);
}

// The level in dB of everything in the last `window` samples, against a unit sine: what a
// listener hears of a sine that should be gone, rounding noise included.
inline double totalLevelDb(const std::vector<float>& y, std::size_t window) {
    double sum = 0.0;
    for (std::size_t n = y.size() - window; n < y.size(); ++n) sum += static_cast<double>(y[n]) * y[n];
    return 20.0 * std::log10(std::sqrt(2.0 * sum / static_cast<double>(window)));
}

inline double peakOf(const std::vector<float>& y, std::size_t from) {
    double peak = 0.0;
    for (std::size_t n = from; n < y.size(); ++n) peak = std::max(peak, std::fabs(static_cast<double>(y[n])));
    return peak;
}

}  // namespace stratel_test
