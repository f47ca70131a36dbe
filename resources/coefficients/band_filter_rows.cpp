#include "resources/coefficients/band_filter_rows.h"

#include <cmath>
#include <stdexcept>

namespace orv::design {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The analogue section s^2 + B1 s + B0 over s^2 + zero^2, after the frequency transform,
// and what the bilinear transform s = (1 - 1/z) / (1 + 1/z) makes of it.
struct AnalogueQuadratic {
    double b1;  // -2 Re(pole)
    double b0;  // |pole|^2
    double zeroSquared;

    double denominatorAtDc() const { return 1.0 + b1 + b0; }  // z = 1
    double a1() const { return 2.0 * (b0 - 1.0) / denominatorAtDc(); }
    double a2() const { return (1.0 - b1 + b0) / denominatorAtDc(); }
    double numeratorB1() const { return 2.0 * (zeroSquared - 1.0) / (zeroSquared + 1.0); }
};

AnalogueQuadratic quadraticOf(std::complex<double> pole, double zero) {
    return {-2.0 * pole.real(), std::norm(pole), zero * zero};
}

void checkRowArguments(const EllipticPrototype& prototype, double edgeHz, double sampleRate) {
    if (prototype.sections.size() != kSectionsPerRow)
        throw std::invalid_argument("band filter row: the prototype must have four sections");
    if (!(edgeHz > 0.0 && edgeHz < 0.5 * sampleRate))
        throw std::invalid_argument("band filter row: edge outside (0, Nyquist)");
}

// Prewarping puts the analogue edge of 1 rad/s exactly on the digital edge.
double prewarpedEdge(double edgeHz, double sampleRate) { return std::tan(kPi * edgeHz / sampleRate); }

}  // namespace

double rowEdgeFrequency(int row) { return 20.0 * std::pow(1100.0, row / double(kTableRows - 1)); }

LowPassRow designLowPassRow(const EllipticPrototype& prototype, double edgeHz, double sampleRate) {
    checkRowArguments(prototype, edgeHz, sampleRate);
    const double wc = prewarpedEdge(edgeHz, sampleRate);
    LowPassRow row{};
    for (int s = 0; s < kSectionsPerRow; ++s) {
        // s -> s / wc scales poles and zeros by wc.
        const auto& section = prototype.sections[s];
        const AnalogueQuadratic q = quadraticOf(section.pole * wc, section.zero * wc);
        // Analogue DC gain B0 / zero^2 made 1; the bilinear transform keeps DC.
        double gain = q.b0 * (1.0 + q.zeroSquared) / (q.zeroSquared * q.denominatorAtDc());
        if (s == 0) gain /= kLowPassOutputScale;
        row.sections[s] = {gain, q.a2(), q.a1(), q.numeratorB1()};
    }
    return row;
}

HighPassRow designHighPassRow(const EllipticPrototype& prototype, double edgeHz, double sampleRate) {
    checkRowArguments(prototype, edgeHz, sampleRate);
    const double wc = prewarpedEdge(edgeHz, sampleRate);
    // The prototype's DC level, a ripple trough -rp dB below the peak, becomes the level
    // at Nyquist, so the pass band peaks at 0 dB.
    HighPassRow row{1.0 / std::sqrt(1.0 + prototype.passEpsilon * prototype.passEpsilon), {}};
    for (int s = 0; s < kSectionsPerRow; ++s) {
        // s -> wc / s maps each pole p to wc / p and each zero to wc / zero.
        const auto& section = prototype.sections[s];
        const AnalogueQuadratic q = quadraticOf(wc / section.pole, wc / section.zero);
        // Unity gain at Nyquist (s = infinity) per section: (1 + zero^2) / (1 + B1 + B0).
        row.gain *= (1.0 + q.zeroSquared) / q.denominatorAtDc();
        row.sections[s] = {q.numeratorB1(), q.a1(), q.a2()};
    }
    return row;
}

}  // namespace orv::design
