// A build's factory-preset table: one row per preset slot, each a run of fixed 8-byte
// cells holding a right-aligned decimal text ended by a zero byte ("    0.23").
#pragma once

namespace orv {

constexpr int kFactoryCellSize = 8;

// Converts a cell's text to a normalised value with a parameter kind's parse rule.
using CellParse = float (*)(const char* text);

struct FactoryTable {
    const char* cells = nullptr;  // rows x cellsPerRow x 8 bytes
    int rows = 0;
    int cellsPerRow = 0;
};

// The text of one cell, always zero-terminated (a cell that fills all eight bytes is cut
// there); an empty text for a cell outside the table.
struct CellText {
    char text[kFactoryCellSize + 1];
};
CellText factoryCell(const FactoryTable& table, int row, int cell);

}  // namespace orv
