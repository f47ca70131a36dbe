// Every build's panel drawn by the plug-in library itself, as a host loads it: the picture
// has the panel's size and shows every control, a change of a parameter changes only
// the pixels of the controls bound to a parameter that changed, and the scaled pictures
// repeat the designed one pixel for pixel.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdlib.h>
#include <utility>
#include <string>
#include <vector>

#include "core/myEffectVST.h"
#include "gui/draw/Colour.h"
#include "tests/panels/PanelTables.h"
#include "tools/host/PluginHost.h"

namespace panels_test {
namespace {

using orv::Rect;

std::string libraryPath(const char* library) { return std::string(ORV_PLUGIN_DIR) + "/" + library + ".so"; }

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
};

// Where a control may draw: its rectangle and, for a fader, the path of its knob, which
// reaches one pixel past a vertical track's bottom and one knob width from its left.
std::vector<Rect> drawingArea(const Row& row) {
    const Rect& r = row.rect;
    if (row.kind == Kind::VFader) return {r, Rect{r.left + 1, r.top, r.left + 13, r.bottom + 1}};
    if (row.kind == Kind::HFader) return {r, Rect{r.left, r.top + 1, r.right, r.top + 13}};
    return {r};
}

bool isBoundTo(const Row& row, int index, const char* library) {
    switch (row.kind) {
    case Kind::Save:
    case Kind::Load:
    case Kind::About:
    case Kind::SuperPreset:
    case Kind::Meter:
        return false;
    case Kind::Fragment:
        // A fragment view shows the fragment length and envelope share the effect reports.
        return std::string(library).find("Scatra") == 0 && (index == 5 || index == 6);
    default:
        return row.params[0] == index || row.params[1] == index || row.params[2] == index;
    }
}

class PanelSnapshot : public testing::TestWithParam<PanelTable> {
protected:
    void SetUp() override {
        library = std::make_unique<orvhost::PluginLibrary>(libraryPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<orvhost::HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
    }
    Picture snapshot() {
        Picture p;
        vst2::ERect* rect = nullptr;
        EXPECT_EQ(plugin->dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
        if (!rect) return p;
        p.width = rect->right - rect->left;
        p.height = rect->bottom - rect->top;
        p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0);
        orv::OrvEditorPixels request{p.width, p.height, p.pixels.data()};
        EXPECT_EQ(plugin->dispatch(orv::effOrvDrawEditor, 0, 0, &request), 1);
        return p;
    }
    std::vector<float> parameters() {
        std::vector<float> v;
        for (int i = 0; i < plugin->effect()->numParams; ++i) v.push_back(plugin->getParameter(i));
        return v;
    }
    std::unique_ptr<orvhost::PluginLibrary> library;
    std::unique_ptr<orvhost::HostedPlugin> plugin;
};

TEST_P(PanelSnapshot, PanelIsDrawnAtItsSizeWithEveryValueDisplayShowingText) {
    const PanelTable& table = GetParam();
    const Picture p = snapshot();
    ASSERT_EQ(p.width, table.width);
    ASSERT_EQ(p.height, table.height);
    std::set<std::uint32_t> colours(p.pixels.begin(), p.pixels.end());
    EXPECT_GT(colours.size(), 100u) << "a finished picture, not a plain field";
    for (const Row& row : *table.rows) {
        if (row.kind != Kind::Display) continue;
        int text = 0;
        for (int y = row.rect.top; y < row.rect.bottom; ++y)
            for (int x = row.rect.left; x < row.rect.right; ++x)
                text += p.at(x, y) == orv::kPaleCream || p.at(x, y) == orv::kPaleBlue;
        EXPECT_GT(text, 0) << "value display " << row.number;
    }
}

TEST_P(PanelSnapshot, ParameterChangeRedrawsOnlyTheControlsBoundToWhatChanged) {
    const PanelTable& table = GetParam();
    for (int index = 0; index < plugin->effect()->numParams; ++index) {
        SCOPED_TRACE("parameter " + std::to_string(index));
        const std::vector<float> before = parameters();
        const Picture first = snapshot();
        plugin->setParameter(index, before[index] < 0.5f ? 1.0f : 0.0f);
        const std::vector<float> after = parameters();
        const Picture second = snapshot();
        ASSERT_EQ(first.pixels.size(), second.pixels.size());

        std::vector<Rect> allowed;
        bool shown = false;
        for (const Row& row : *table.rows) {
            bool bound = false;
            for (std::size_t p = 0; p < after.size(); ++p)
                if (after[p] != before[p] && isBoundTo(row, static_cast<int>(p), table.library)) bound = true;
            if (!bound) continue;
            for (const Rect& r : drawingArea(row)) allowed.push_back(r);
            shown = shown || (index != 0 && row.kind != Kind::Button && isBoundTo(row, index, table.library));
        }
        int changed = 0, stray = 0;
        for (int y = 0; y < first.height; ++y)
            for (int x = 0; x < first.width; ++x) {
                if (first.at(x, y) == second.at(x, y)) continue;
                ++changed;
                bool inside = false;
                for (const Rect& r : allowed) inside = inside || r.contains(x, y);
                if (!inside && ++stray <= 3) ADD_FAILURE() << "pixel " << x << ", " << y << " changed";
            }
        EXPECT_EQ(stray, 0);
        if (shown && after[index] != before[index]) {
            EXPECT_GT(changed, 0) << "its own controls show the change";
        }
    }
}

// At scale N the library reports N times the panel's size and draws each designed pixel
// as an N x N block: the same picture, nothing blurred, nothing shifted.
TEST_P(PanelSnapshot, AtScalesTwoAndThreeEveryPixelIsRepeated) {
    setenv("ORV_UI_SCALE", "1", 1);
    const Picture designed = snapshot();
    ASSERT_EQ(designed.width, GetParam().width);
    for (const int scale : {2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        setenv("ORV_UI_SCALE", std::to_string(scale).c_str(), 1);
        const Picture magnified = snapshot();
        ASSERT_EQ(magnified.width, designed.width * scale);
        ASSERT_EQ(magnified.height, designed.height * scale);
        int wrong = 0;
        for (int y = 0; y < magnified.height; ++y)
            for (int x = 0; x < magnified.width; ++x) wrong += magnified.at(x, y) != designed.at(x / scale, y / scale);
        EXPECT_EQ(wrong, 0);
    }
    unsetenv("ORV_UI_SCALE");
    // Sizes that are no whole scale of the panel draw nothing.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(designed.width) * 4 * designed.height * 4);
    for (const auto& [w, h] : {std::pair{designed.width * 4, designed.height * 4},
                               std::pair{designed.width * 2, designed.height}, std::pair{designed.width + 1, designed.height}}) {
        orv::OrvEditorPixels request{w, h, pixels.data()};
        EXPECT_EQ(plugin->dispatch(orv::effOrvDrawEditor, 0, 0, &request), 0) << w << " x " << h;
    }
}

struct TableName {
    std::string operator()(const testing::TestParamInfo<PanelTable>& info) const { return info.param.library; }
};

INSTANTIATE_TEST_SUITE_P(Builds, PanelSnapshot, testing::ValuesIn(panelTables()), TableName());

}  // namespace
}  // namespace panels_test
