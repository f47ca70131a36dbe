/*
 * Splits a command's arguments into positional words, ordered --set pairs and other --name VALUE
 * pairs, and reads numeric option values with range checks.
 */
#include "tools/orvfx/options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace orvfx {

namespace {

// Accepts only text that strtod consumes whole, without a range error and finite: '0.5' passes,
// while '0.5x', '', 'inf' and '1e999' fail.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

}  // namespace

bool parseOptions(int argc, char** argv, const std::vector<std::string>& allowed, Options& out,
                  std::string& error) {
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // Words not starting with --, and a bare --, are positional; single-dash words such as -x
        // are positional too.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            out.positional.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = "option " + arg + " needs a value";
            return false;
        }
        // The next word is always taken as the value, even when it starts with --.
        const std::string value = argv[++i];
        if (name == "set") {
            const auto eq = value.find('=');
            double index = 0, v = 0;
            if (eq == std::string::npos || !parseNumber(value.substr(0, eq), index) ||
                !parseNumber(value.substr(eq + 1), v) || index < 0 || index != std::floor(index) || index > 1e6) {
                error = "--set wants INDEX=VALUE, for example --set 3=0.5 (got '" + value + "')";
                return false;
            }
            // '3=0.5' becomes the pair (3, 0.5); the index must be a whole number from 0 to 1e6.
            out.parameterSets.emplace_back(static_cast<int>(index), static_cast<float>(v));
        } else {
            // A repeated option keeps its last value.
            out.values[name] = value;
        }
    }
    return true;
}

bool numberOption(const Options& o, const std::string& name, double lo, double hi, double& value,
                  std::string& error) {
    const auto it = o.values.find(name);
    if (it == o.values.end()) return true;
    double v = 0;
    if (!parseNumber(it->second, v) || v < lo || v > hi) {
        // std::to_string prints six decimals, so the bounds read like 1.000000.
        error = "--" + name + " wants a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                " (got '" + it->second + "')";
        return false;
    }
    value = v;
    return true;
}

}  // namespace orvfx
