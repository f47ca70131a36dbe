// The designed tables as the processing sees them (every word converted to its float
// value) and their frequency responses by the section formulas, evaluated in double.
#pragma once

#include <cstdint>
#include <vector>

namespace orv::testing {

struct QuantisedTables {
    std::vector<std::uint32_t> lowPassWords;
    std::vector<std::uint32_t> highPassWords;

    // The converted value of word `index` of a row.
    double lowPass(int row, int index) const;
    double highPass(int row, int index) const;
};

// Designs both tables once per test program.
const QuantisedTables& designedTables();

// Magnitudes in dB at `hz` (44100 Hz sampling). The low-pass includes the output factor
// of 256 and the high-pass its one gain at the first section.
double lowPassResponseDb(const QuantisedTables& tables, int row, double hz);
double highPassResponseDb(const QuantisedTables& tables, int row, double hz);

// The display frequency of row r: 22 Hz at row 0 to 22050 Hz at row 511.
double displayFrequency(int row);

}  // namespace orv::testing
