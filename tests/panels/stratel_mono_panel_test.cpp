// The mono Stratel panel against its own table.
#include "effects/stratel/StratelVST.h"
#include "tests/panels/PanelRig.h"

namespace panels_test {

const std::vector<BuildCase>& buildCases() {
    static const std::vector<BuildCase> cases = {
        {"Stratel", [](vst2::audioMasterCallback host) { return new orv::StratelVST(host); }},
    };
    return cases;
}

}  // namespace panels_test
