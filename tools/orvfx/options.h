// Command-line options of orvfx: positional arguments and --name VALUE pairs.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvfx {

struct Options {
    std::vector<std::string> positional;
    std::vector<std::pair<int, float>> parameterSets;  // --set INDEX=VALUE, in order
    std::map<std::string, std::string> values;        // --block, --program, --tempo, --seconds
};

// Parses argv after the command word. Answers false with `error` set for an unknown
// option, a missing value or a malformed --set.
bool parseOptions(int argc, char** argv, const std::vector<std::string>& allowed, Options& out,
                  std::string& error);

// Reads option `name` as a number within [lo, hi]; answers false with `error` set when it
// is present but not such a number. Absent options keep `value`.
bool numberOption(const Options& o, const std::string& name, double lo, double hi, double& value,
                  std::string& error);

}  // namespace orvfx
