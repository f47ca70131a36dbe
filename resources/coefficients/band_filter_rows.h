// The rows of the band filter's two coefficient tables: for each of 512 pass-band edges
// an 8th-order elliptic low-pass and high-pass, as four second-order sections each,
// by the prewarped bilinear transform at 44100 Hz.
#pragma once

#include <array>

#include "resources/coefficients/elliptic_prototype.h"

namespace orv::design {

constexpr int kTableRows = 512;
constexpr int kSectionsPerRow = 4;
constexpr double kTableSampleRate = 44100.0;

// The prototype shared by both tables; its levels place the rows' responses where the
// band filter's display expects them.
constexpr EllipticRequirements kBandFilterRequirements{8, 0.02061979, 87.42428};

// The pass-band edge of row r (the frequency where the response leaves the ripple band):
// 20 Hz at row 0 to 22 kHz at row 511, evenly spaced in log frequency.
double rowEdgeFrequency(int row);

// A low-pass section computes w = g u - a2 w2 - a1 w1 and outputs w + b1 w1 + w2:
// H(z) = g (1 + b1/z + 1/z^2) / (1 + a1/z + a2/z^2).
struct LowPassSection {
    double gain, a2, a1, b1;
};
// Each section has unity gain at DC, except that the first is further divided by
// kLowPassOutputScale, which the processing restores at the cascade's output.
struct LowPassRow {
    std::array<LowPassSection, kSectionsPerRow> sections;
};
constexpr double kLowPassOutputScale = 256.0;

// A high-pass section has the same form with unity gain; one gain for the whole cascade
// scales its input.
struct HighPassSection {
    double b1, a1, a2;
};
struct HighPassRow {
    double gain;
    std::array<HighPassSection, kSectionsPerRow> sections;
};

// Both take the prototype's sections in its order (highest pole Q first) and need
// exactly kSectionsPerRow of them; 0 < edgeHz < sampleRate / 2.
LowPassRow designLowPassRow(const EllipticPrototype& prototype, double edgeHz, double sampleRate);
HighPassRow designHighPassRow(const EllipticPrototype& prototype, double edgeHz, double sampleRate);

}  // namespace orv::design
