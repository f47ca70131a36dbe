/*
 * Copies one factory-table cell into a zero-terminated buffer; a missing table or an out-of-range
 * row or cell gives an empty text.
 */
#include "presets/FactoryTable.h"

#include <cstring>

namespace orv {

CellText factoryCell(const FactoryTable& table, int row, int cell) {
    CellText out{};
    if (!table.cells || row < 0 || row >= table.rows || cell < 0 || cell >= table.cellsPerRow) return out;
    const char* bytes = table.cells + (static_cast<long>(row) * table.cellsPerRow + cell) * kFactoryCellSize;
    std::memcpy(out.text, bytes, kFactoryCellSize);
    out.text[kFactoryCellSize] = '\0';
    return out;
}

}  // namespace orv
