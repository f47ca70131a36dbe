// The eight deliverables and what each must tell a host about itself.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/vst2.h"

namespace orvtest {

// One row per deliverable. The library is the file stem passed to pluginPath, inputs is 1 or 2,
// uniqueId holds four characters for packedId, and canMono is the expected effFlagsCanMono state.
struct BuildIdentity {
    const char* library;
    int inputs;
    int params;
    const char* uniqueId;
    const char* effectName;
    const char* productString;
    bool canMono;
};

inline const std::vector<BuildIdentity>& allBuilds() {
    // A function-local static is built once on first call and shared by every test; the returned
    // reference stays valid for the whole run.
    static const std::vector<BuildIdentity> builds = {
        {"HelicorStereo", 2, 24, "OvHS", "Helicor", "Orv Helicor", true},
        {"Helicor", 1, 24, "OvHM", "Helicor", "Orv Helicor", false},
        {"StratelStereo", 2, 21, "OvSS", "Stratel Stereo", "Orv Stratel Stereo", true},
        {"Stratel", 1, 11, "OvSM", "Stratel", "Orv Stratel", true},
        {"ScatraStereo", 2, 15, "OvCS", "Scatra Stereo", "Orv Scatra Stereo", true},
        {"Scatra", 1, 15, "OvCM", "Scatra", "Orv Scatra", true},
        {"KamoraStereo", 2, 24, "OvKS", "Kamora Filter Stereo", "Orv Kamora Filter Stereo", true},
        {"Kamora", 1, 24, "OvKM", "Kamora Filter", "Orv Kamora Filter", true},
    };
    return builds;
}

// ORV_PLUGIN_DIR is a string macro set by the build. On non-Windows systems "Kamora" gives
// ORV_PLUGIN_DIR + "/Kamora.so".
inline std::string pluginPath(const char* library) {
#if defined(_WIN32)
    return std::string(ORV_PLUGIN_DIR) + "/" + library + ".dll";
#else
    return std::string(ORV_PLUGIN_DIR) + "/" + library + ".so";
#endif
}

// Reads exactly four characters, so the text must hold at least four.
inline vst2::int32 packedId(const char* fourChars) {
    return vst2::fourChars(fourChars[0], fourChars[1], fourChars[2], fourChars[3]);
}

// Lets gtest print a parameter as its library name in failure messages.
inline void PrintTo(const BuildIdentity& build, std::ostream* os) {
    *os << build.library;
}

// gtest parameter names: the library name.
struct BuildName {
    // The library names in the table are unique and contain only letters, as gtest parameter names
    // require.
    std::string operator()(const testing::TestParamInfo<BuildIdentity>& info) const {
        return info.param.library;
    }
};

}  // namespace orvtest
