// The factory-cell parsers of the eight builds: a factory table whose eight-byte cells
// hold anything (texts without a closing zero, bytes above 127, numbers of any size) is
// read through each build's cell rules into fresh slots and a fresh program, in buffers of
// exactly the record and slot sizes.
//
// Input: build, then the table's bytes laid over the build's own table from its start.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "effects/helicor/HelicorDescription.h"
#include "effects/kamora/KamoraDescription.h"
#include "effects/scatra/ScatraDescription.h"
#include "effects/stratel/StratelDescription.h"
#include "presets/ProgramRecords.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using namespace orvfuzz;

const char* const kBuildNames[] = {"HelicorStereo", "Helicor", "StratelStereo", "Stratel",
                                   "ScatraStereo",  "Scatra",  "KamoraStereo",  "Kamora"};

const orv::EffectDescription& descriptionOf(int build) {
    switch (build) {
    case 0:
    case 1:
        return orv::helicor::helicorDescription();
    case 2:
        return orv::stratel::stereoDescription();
    case 3:
        return orv::stratel::monoDescription();
    case 4:
        return orv::scatra::scatraDescription(2);
    case 5:
        return orv::scatra::scatraDescription(1);
    case 6:
        return orv::kamora::kamoraStereoDescription();
    default:
        return orv::kamora::kamoraMonoDescription();
    }
}

[[noreturn]] void failCell(int build, const char* what, int row, int item) {
    std::fprintf(stderr, "orv fuzz: %s: %s (row %d, item %d)\n", kBuildNames[build], what, row, item);
    std::abort();
}

std::size_t tableBytes(const orv::FactoryTable& table) {
    return static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.cellsPerRow) * orv::kFactoryCellSize;
}

// Every value a slot took from the table is finite.
void checkSlot(int build, const orv::EffectDescription& d, const unsigned char* slot, int row) {
    for (int j = 0; j < d.morphCount; ++j)
        if (!std::isfinite(orv::readField(slot, d.morph[j].slot))) failCell(build, "slot value not finite", row, j);
    if (!std::isfinite(orv::readField(slot, d.layout.slotSpeed))) failCell(build, "slot speed not finite", row, -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int build = data[0] % 8;
    orv::EffectDescription d = descriptionOf(build);
    const std::size_t bytes = tableBytes(d.factory);
    std::unique_ptr<char[]> cells(new char[bytes]);
    std::memcpy(cells.get(), d.factory.cells, bytes);
    std::memcpy(cells.get(), data + 1, size - 1 < bytes ? size - 1 : bytes);
    d.factory.cells = cells.get();

    for (int row = 0; row < d.factory.rows; ++row)
        for (int i = 0; i < d.cellRuleCount; ++i) {
            const orv::CellRule& rule = d.cellRules[i];
            const float v = rule.parse(orv::factoryCell(d.factory, row, rule.cell).text);
            if (!std::isfinite(v)) failCell(build, "cell parses to a value that is not finite", row, rule.cell);
        }

    std::unique_ptr<unsigned char[]> slot(new unsigned char[d.layout.slotSize]);
    for (int row = 0; row < d.factory.rows; ++row) {
        orv::fillFactorySlot(d, slot.get(), row);
        checkSlot(build, d, slot.get(), row);
    }
    std::unique_ptr<unsigned char[]> record(new unsigned char[d.layout.recordSize]);
    orv::buildInitialRecord(d, record.get());
    for (int k = 0; k < orv::kSlotCount; ++k) checkSlot(build, d, orv::slotOf(d, record.get(), k), k);
    return 0;
}

std::vector<Bytes> orvfuzz::seedInputs() {
    std::vector<Bytes> seeds;
    for (int build = 0; build < 8; ++build) {
        const orv::FactoryTable& table = descriptionOf(build).factory;
        Bytes seed{static_cast<std::uint8_t>(build)};
        seed.insert(seed.end(), table.cells, table.cells + tableBytes(table));
        seeds.push_back(seed);
        // A first row of cells without closing zeros.
        Bytes open{static_cast<std::uint8_t>(build)};
        open.insert(open.end(), static_cast<std::size_t>(table.cellsPerRow) * orv::kFactoryCellSize, '9');
        seeds.push_back(open);
    }
    return seeds;
}
