/*
 * Designs both coefficient tables once and evaluates their frequency responses in double precision
 * from the converted words. The lowPass and highPass accessors index a row as row × words per row
 * + index, and use at() so that an index past the table throws. Both response functions multiply
 * biquad responses taken at z = e^(jω), with ω = 2π·hz / kTableSampleRate.
 */
#include "tests/coefficients/quantised_response.h"

#include <cmath>
#include <complex>

#include "resources/coefficients/band_filter_rows.h"
#include "resources/coefficients/loader/band_filter_tables.h"
#include "resources/coefficients/table_words.h"

namespace orv::testing {

namespace {

constexpr double kPi = 3.14159265358979323846;

// (1 + b1/z + 1/z^2) / (1 + a1/z + a2/z^2) at z = e^(j omega).
std::complex<double> section(double b1, double a1, double a2, double hz) {
    // This is 1/z at the given frequency. At hz equal to half the table sample rate it is -1.
    const std::complex<double> zInv = std::polar(1.0, -2.0 * kPi * hz / design::kTableSampleRate);
    return (1.0 + b1 * zInv + zInv * zInv) / (1.0 + a1 * zInv + a2 * zInv * zInv);
}

double decibels(std::complex<double> h) { return 20.0 * std::log10(std::abs(h)); }

}  // namespace

double QuantisedTables::lowPass(int row, int index) const {
    return coefficientFromWord(lowPassWords.at(std::size_t(row) * design::kLowPassRowWords + index));
}

double QuantisedTables::highPass(int row, int index) const {
    return coefficientFromWord(highPassWords.at(std::size_t(row) * design::kHighPassRowWords + index));
}

const QuantisedTables& designedTables() {
    // The lambda runs once, on the first call. It designs the prototype and turns it into both
    // sets of table words.
    static const QuantisedTables tables = [] {
        const auto prototype = design::designEllipticPrototype(design::kBandFilterRequirements);
        return QuantisedTables{design::lowPassTableWords(prototype), design::highPassTableWords(prototype)};
    }();
    return tables;
}

double lowPassResponseDb(const QuantisedTables& t, int row, double hz) {
    // Low-pass rows hold four words per section, and every section carries its own gain word at
    // 4s.
    std::complex<double> h = design::kLowPassOutputScale;
    for (int s = 0; s < design::kSectionsPerRow; ++s) {
        const int w = 4 * s;  // (g, a2, a1, b1)
        // The section formula takes (b1, a1, a2), so the stored words are passed in the order w +
        // 3, w + 2, w + 1.
        h *= t.lowPass(row, w) * section(t.lowPass(row, w + 3), t.lowPass(row, w + 2), t.lowPass(row, w + 1), hz);
    }
    return decibels(h);
}

double highPassResponseDb(const QuantisedTables& t, int row, double hz) {
    // A high-pass row has one gain word at index 0, followed by three words per section starting
    // at index 1.
    std::complex<double> h = t.highPass(row, 0);
    for (int s = 0; s < design::kSectionsPerRow; ++s) {
        const int w = 1 + 3 * s;  // (b1, a1, a2)
        h *= section(t.highPass(row, w), t.highPass(row, w + 1), t.highPass(row, w + 2), hz);
    }
    return decibels(h);
}

// The rows are spaced evenly on a log scale. Each row is about 1.0136 times the one before, since
// (22050 / 22)^(1/511) ≈ 1.0136.
double displayFrequency(int row) { return 22.0 * std::pow(22050.0 / 22.0, row / 511.0); }

}  // namespace orv::testing
