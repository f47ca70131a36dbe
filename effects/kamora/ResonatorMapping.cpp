/*
 * Maps normalised Kamora values to resonator numbers with closed-form curves, forcing inputs into
 * range through held so that NaN and infinities still give finite results; delayValueForHz and
 * feedbackCurveInverse undo resonanceHz and feedbackCurve.
 */
#include "effects/kamora/ResonatorMapping.h"

#include <cmath>

#include "effects/kamora/KamoraParameters.h"

namespace orv::kamora {

namespace {

constexpr double kLowestHz = 45.0;
constexpr double kHzSpan = 19955.0;  // up to 20000 Hz
constexpr double kCurve = 6.0;
const double kExpSpan = std::exp(kCurve) - 1.0;
const double kFeedbackScale = 100.0 * (std::exp(1.0) - 1.0);
const double kFeedbackNorm = std::log(1.0 + kFeedbackScale);

// Limits to lo..hi; NaN goes to lo.
double held(double x, double lo, double hi) {
    // NaN fails every comparison, so the negated test sends it to lo; +infinity ends at hi.
    if (!(x > lo)) return lo;
    return x < hi ? x : hi;
}

}  // namespace

double resonanceHz(double delayValue) {
    return kLowestHz + kHzSpan * (std::exp(kCurve * delayValue) - 1.0) / kExpSpan;
}

double delayValueForHz(double hz) {
    const double a = kHzSpan / kExpSpan;
    // Solves hz = 45 + a(e^(6v) - 1) for v, so 45 Hz gives ln(1) / 6 = 0.
    return std::log((hz - kLowestHz + a) / a) / kCurve;
}

float delayTargetSamples(float masterDelay, float delayValue) {
    const double product = 2.0 * static_cast<double>(masterDelay) * resonanceHz(delayValue);
    // Catches zero, negative and NaN products before the division.
    if (!(product > 0.0)) return static_cast<float>(kLineLength);
    return static_cast<float>(held(kReferenceRate / product, 1.0, kLineLength));
}

double feedbackCurve(double x) { return std::log(1.0 + kFeedbackScale * x) / kFeedbackNorm; }

double feedbackCurveInverse(double y) { return (std::exp(y * kFeedbackNorm) - 1.0) / kFeedbackScale; }

float feedbackCoefficient(float masterResonance, float feedbackValue) {
    // A master of 0.5 gives a factor of 1, so a feedback value of 0.5 becomes L(0.5), about 0.87.
    const double factor = 0.8 + 0.4 * static_cast<double>(masterResonance);
    // The negative side would take the logarithm of a negative number.
    return static_cast<float>(feedbackCurve(held(factor * feedbackValue, 0.0, 1.0)));
}

float dampingCoefficient(float masterFilter, float filterValue) {
    return static_cast<float>(held(1.2 * static_cast<double>(masterFilter) * filterValue, 0.0, 1.0));
}

float inputGain(float volume) {
    const double v = held(volume, 0.0, 1.0);
    return static_cast<float>(std::pow(10.0, 4.8 * v - 4.8) / 5.0);
}

float mixTarget(float wetDry) { return static_cast<float>(held(wetDry, 0.0, 1.0)); }

}  // namespace orv::kamora
