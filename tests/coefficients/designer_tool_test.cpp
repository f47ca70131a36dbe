/*
 * Runs the coefficient designer program as a child process and checks the two table files it
 * writes. Two runs into different paths must give identical bytes of fixed sizes, equal to the
 * tables designed in-process and written little-endian. It must also exit nonzero when it cannot
 * write or gets one argument. runDesigner builds each command line and readFile loads each result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/coefficients/table_words.h"
#include "tests/coefficients/quantised_response.h"

namespace orv::design {
namespace {

// A file that cannot be opened reads as an empty vector, so a missing output shows up as a size
// mismatch.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int runDesigner(const std::string& arguments) {
    // The designer's stderr is discarded. std::system returns the shell's status, which is zero
    // only when the designer exits successfully.
    return std::system((std::string(ORV_COEFFICIENT_DESIGNER) + " " + arguments + " 2>/dev/null").c_str());
}

class DesignerTool : public ::testing::Test {
protected:
    std::string directory = ::testing::TempDir();
};

TEST_F(DesignerTool, WritesTheSameBytesOnEveryRun) {
    const std::string first = directory + "band_first_", second = directory + "band_second_";
    ASSERT_EQ(runDesigner(first + "lp.bin " + first + "hp.bin"), 0);
    ASSERT_EQ(runDesigner(second + "lp.bin " + second + "hp.bin"), 0);
    const auto lowPass = readFile(first + "lp.bin");
    const auto highPass = readFile(first + "hp.bin");
    // 32768 bytes are 8192 four-byte words, which is 512 rows of 16. 26624 bytes are 6656 words,
    // which is 512 rows of 13.
    EXPECT_EQ(lowPass.size(), 32768u);
    EXPECT_EQ(highPass.size(), 26624u);
    EXPECT_EQ(lowPass, readFile(second + "lp.bin"));
    EXPECT_EQ(highPass, readFile(second + "hp.bin"));
    // ...and they are the tables designed here, little-endian word by word.
    EXPECT_EQ(lowPass, littleEndianBytes(orv::testing::designedTables().lowPassWords));
    EXPECT_EQ(highPass, littleEndianBytes(orv::testing::designedTables().highPassWords));
}

TEST_F(DesignerTool, FailsTheBuildStepWhenItCannotWriteOrIsMisused) {
    // The missing directory makes the first output fail to open. The second call gives a single
    // path where two are needed.
    EXPECT_NE(runDesigner(directory + "no/such/dir/lp.bin " + directory + "hp.bin"), 0);
    EXPECT_NE(runDesigner(directory + "only_one.bin"), 0);
}

}  // namespace
}  // namespace orv::design
