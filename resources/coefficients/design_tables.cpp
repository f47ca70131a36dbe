// Build-time tool: designs the band filter's low-pass and high-pass coefficient tables
// and writes them in their stored form.
// Usage: orv_design_coefficients LOWPASS.bin HIGHPASS.bin
#include <cstdio>
#include <exception>
#include <vector>

#include "resources/coefficients/band_filter_rows.h"
#include "resources/coefficients/table_words.h"

namespace {

bool writeFile(const char* path, const std::vector<unsigned char>& bytes) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) return false;
    // The file counts as written only if every byte went out and fclose succeeded, since buffered
    // data may fail only at close.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orv_design_coefficients LOWPASS.bin HIGHPASS.bin\n");
        // Exit code 2 is for wrong usage and 1 for a design or write failure.
        return 2;
    }
    try {
        using namespace orv::design;
        const EllipticPrototype prototype = designEllipticPrototype(kBandFilterRequirements);
        // The low-pass file is written first, and the high-pass one is not attempted if it fails.
        if (!writeFile(argv[1], littleEndianBytes(lowPassTableWords(prototype))) ||
            !writeFile(argv[2], littleEndianBytes(highPassTableWords(prototype)))) {
            std::fprintf(stderr, "orv_design_coefficients: cannot write the tables\n");
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orv_design_coefficients: %s\n", e.what());
        return 1;
    }
    return 0;
}
