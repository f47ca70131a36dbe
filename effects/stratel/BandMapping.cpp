#include "effects/stratel/BandMapping.h"

#include <cmath>

#include "presets/ValueKinds.h"

namespace orv::stratel {

namespace {
constexpr double kBandwidthCurve = 3.5;
constexpr double kBandwidthSpan = 30.0;
// k = 30 / (e^3.5 − 1): the bandwidth number's slope at x = 0.
const double kBandwidthScale = kBandwidthSpan / std::expm1(kBandwidthCurve);
}  // namespace

float edgeIndex(float x) {
    const float v = clamp01(x);
    return kLowestEdgeIndex + kEdgeIndexSpan * v;
}

double indexHz(double index) {
    return kEdgeBaseHz * std::pow(kEdgeRatio, index / kEdgeIndexSteps);
}

double hzIndex(double hz) {
    return kEdgeIndexSteps * std::log(hz / kEdgeBaseHz) / std::log(kEdgeRatio);
}

double edgeHz(float x) {
    return indexHz(kLowestEdgeIndex + kEdgeIndexSpan * static_cast<double>(x));
}

float hzToEdgeValue(double hz) {
    return clamp01((hzIndex(hz) - kLowestEdgeIndex) / kEdgeIndexSpan);
}

double bandwidthNumber(double x) {
    return 1.0 + kBandwidthScale * std::expm1(kBandwidthCurve * x);
}

float bandwidthToValue(double number) {
    // Numbers at or below 1 − k have no logarithm; clamp01 turns the NaN or -inf into 0.
    return clamp01(std::log((number - (1.0 - kBandwidthScale)) / kBandwidthScale) / kBandwidthCurve);
}

float gainFactor(float x) {
    return static_cast<float>(std::pow(10.0, -4.8 + 5.4 * static_cast<double>(clamp01(x))));
}

}  // namespace orv::stratel
