#include <gtest/gtest.h>

#include <cmath>

#include "resources/coefficients/band_filter_rows.h"
#include "tests/coefficients/quantised_response.h"

namespace orv::testing {
namespace {

using design::rowEdgeFrequency;

// The largest deviation from 0 dB (signed) over the pass bands of a range of rows: the
// low-pass from DC to its edge, the high-pass from its edge to Nyquist, on even grids.
double worstDeviationDb(bool lowPass, int firstRow, int lastRow, int steps = 2000) {
    double worst = 0.0;
    for (int r = firstRow; r <= lastRow; ++r) {
        const double from = lowPass ? 0.0 : rowEdgeFrequency(r), to = lowPass ? rowEdgeFrequency(r) : 22050.0;
        for (int i = 0; i <= steps; ++i) {
            const double hz = from + (to - from) * i / steps;
            const double db =
                lowPass ? lowPassResponseDb(designedTables(), r, hz) : highPassResponseDb(designedTables(), r, hz);
            if (std::fabs(db) > std::fabs(worst)) worst = db;
        }
    }
    return worst;
}

TEST(QuantisedResponse, LossAtTheDisplayedEdgeFrequency) {
    // The display grid lies a little above the design edges, most at the low rows.
    const auto& t = designedTables();
    EXPECT_NEAR(lowPassResponseDb(t, 3, displayFrequency(3)), -7.2, 0.1);
    EXPECT_NEAR(lowPassResponseDb(t, 100, displayFrequency(100)), -4.4, 0.1);
    EXPECT_NEAR(lowPassResponseDb(t, 400, displayFrequency(400)), -0.27, 0.01);
}

TEST(QuantisedResponse, LowPassBandDeviationShrinksAsTheRowsRise) {
    // Coefficient rounding matters most where the poles crowd z = 1.
    EXPECT_LE(std::fabs(worstDeviationDb(true, 3, 46)), 0.8);
    EXPECT_LE(std::fabs(worstDeviationDb(true, 47, 99)), 0.27);
    EXPECT_LE(std::fabs(worstDeviationDb(true, 100, 199)), 0.06);
    EXPECT_LE(std::fabs(worstDeviationDb(true, 200, 510)), 0.03);
    // Row 511 peaks in a narrow ripple just below its edge.
    EXPECT_NEAR(worstDeviationDb(true, 511, 511, 200000), 0.075, 0.002);
}

TEST(QuantisedResponse, HighPassBandDeviationShrinksAsTheRowsRise) {
    // Largest right at the edge, which the rounding moves up a little at the low rows.
    EXPECT_LE(std::fabs(worstDeviationDb(false, 3, 46)), 1.0);
    EXPECT_LE(std::fabs(worstDeviationDb(false, 47, 99)), 0.22);
    EXPECT_LE(std::fabs(worstDeviationDb(false, 100, 199)), 0.075);
    EXPECT_LE(std::fabs(worstDeviationDb(false, 200, 510)), 0.03);
}

// The lowest frequency above which the low-pass stays 80 dB down up to Nyquist, and the
// highest below which the high-pass does, down to DC; as multiples of the display f(r).
TEST(QuantisedResponse, EightyDecibelsDownAtOneAndAHalfAndAtSixTenthsOfTheDisplayedEdge) {
    const auto& t = designedTables();
    for (int row : {3, 47, 100, 200, 300, 400}) {
        const double f = displayFrequency(row);
        double lowPassFrom = 22050.0, highPassBelow = 0.0;
        for (double hz = 22049.0; hz > f && lowPassResponseDb(t, row, hz) <= -80.0; hz /= 1.0005) lowPassFrom = hz;
        for (double hz = 1.0; hz < f && highPassResponseDb(t, row, hz) <= -80.0; hz *= 1.0005) highPassBelow = hz;
        EXPECT_GE(lowPassFrom / f, 1.45) << "row " << row;
        EXPECT_LE(lowPassFrom / f, 1.55) << "row " << row;
        EXPECT_GE(highPassBelow / f, 0.55) << "row " << row;
        EXPECT_LE(highPassBelow / f, 0.63) << "row " << row;
    }
}

}  // namespace
}  // namespace orv::testing
