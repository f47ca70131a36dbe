// How the normalised Kamora values become the numbers the resonators run on. Every
// function answers a usable number for any input (NaN, infinities, values outside 0..1
// from typed texts or a careless host): delays stay within 1..32768 samples, feedback and
// damping within 0..1, the input gain and the mix within their ranges.
#pragma once

namespace orv::kamora {

// 45 Hz at 0, 20000 Hz at 1, exponential in between.
double resonanceHz(double delayValue);
// The delay value that gives `hz` (the inverse of resonanceHz).
double delayValueForHz(double hz);

// Samples of one period at the resonance frequency, scaled by the master factor 2 * "mast del".
// A master value of 0, or any product that is not a positive number, gives the longest delay.
float delayTargetSamples(float masterDelay, float delayValue);

// The feedback curve L(x) = ln(1 + 100(e - 1)x) / ln(1 + 100(e - 1)): L(0) = 0, L(1) = 1.
double feedbackCurve(double x);
// Its inverse: the x for which L(x) = y.
double feedbackCurveInverse(double y);
// L(min(1, (0.8 + 0.4 * "mast res") * feedbackValue)), 0 for anything that is not a positive number.
float feedbackCoefficient(float masterResonance, float feedbackValue);

// min(1, 1.2 * "mast fil" * filterValue); 0 (the loop low-pass holds) for anything not positive.
float dampingCoefficient(float masterFilter, float filterValue);

// 10^(4.8 v - 4.8) / 5 with v held to 0..1: from about -96 dB - 14 dB to -14 dB.
float inputGain(float volume);

// The mix target: the wet share, held to 0..1.
float mixTarget(float wetDry);

}  // namespace orv::kamora
