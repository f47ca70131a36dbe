// The numbers behind Stratel's values: a normalised edge value to its table index and to
// the frequency shown for it, the bandwidth number, the input gain, and the inverses used
// when a text is read back. Frequencies assume 44100 Hz whatever the host's rate.
#pragma once

namespace orv::stratel {

constexpr float kLowestEdgeIndex = 3.0f;
constexpr float kHighestEdgeIndex = 511.0f;
constexpr float kEdgeIndexSpan = 508.0f;
constexpr double kEdgeBaseHz = 22.0;
constexpr double kEdgeRatio = 44100.0 / 44.0;  // from 22 Hz at index 0 to 22050 Hz at index 511
constexpr double kEdgeIndexSteps = 511.0;

// Index 3 + 508·x, held to 3..511 whatever x is (NaN gives the lowest index).
float edgeIndex(float x);
// The frequency of a (possibly fractional) index: 22·(44100/44)^(i/511) Hz.
double indexHz(double index);
// The real index of a frequency (not limited; a frequency of 0 or less gives -inf or NaN).
double hzIndex(double hz);
// The frequency shown for an edge value x.
double edgeHz(float x);
// The edge value of a frequency, held to 0..1.
float hzToEdgeValue(double hz);

// The bandwidth number shown for x: 1 + 30·(e^(3.5x) − 1)/(e^3.5 − 1), 1 to 31.
double bandwidthNumber(double x);
// Its inverse, held to 0..1.
float bandwidthToValue(double number);

// The input gain as a linear factor: the level −96 + 108·x dB (x held to 0..1).
float gainFactor(float x);

}  // namespace orv::stratel
