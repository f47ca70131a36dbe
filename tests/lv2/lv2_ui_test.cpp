// The bundles' X11 UIs in the lilv test host, on a (virtual) X server: the UI library is
// found through lilv and loaded as a host loads it, given the DSP instance (instance
// access) and a parent window. The panel is compared with the VST 2 library's headless
// drawing of the same state, and clicks and host changes are followed both ways.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/myEffectVST.h"
#include "tests/lv2/Lv2TestHost.h"
#include "tests/plugin/plugin_builds.h"
#include "tests/platform/WindowPixels.h"
#include "tools/host/PluginHost.h"

// Last: the X11 headers define macros that clash with the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using orvlv2::Instance;

// The X11 UI of a build as lilv describes it: its URI and its library's path.
std::pair<std::string, std::string> x11UiOf(const std::string& deliverable) {
    LilvWorld* w = orvlv2::world();
    LilvNode* x11 = lilv_new_uri(w, LV2_UI__X11UI);
    LilvUIs* uis = lilv_plugin_get_uis(orvlv2::pluginOf(deliverable));
    std::pair<std::string, std::string> found;
    LILV_FOREACH (uis, it, uis) {
        const LilvUI* ui = lilv_uis_get(uis, it);
        if (!lilv_ui_is_a(ui, x11)) continue;
        char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
        found = {lilv_node_as_uri(lilv_ui_get_uri(ui)), path ? path : ""};
        lilv_free(path);
    }
    lilv_uis_free(uis);
    lilv_node_free(x11);
    return found;
}

// One UI of a DSP instance inside `parent`, with the features a host like jalv offers.
class HostedUi {
public:
    HostedUi(const std::string& deliverable, Instance& dsp, Window parent, bool access = true, bool withParent = true) {
        const auto [uri, path] = x11UiOf(deliverable);
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        auto entry = reinterpret_cast<const LV2UI_Descriptor* (*)(uint32_t)>(dlsym(library, "lv2ui_descriptor"));
        descriptor = entry ? entry(0) : nullptr;
        if (!descriptor || uri != descriptor->URI) return;
        resize = {this, [](LV2UI_Feature_Handle h, int width, int height) {
                      static_cast<HostedUi*>(h)->resized = {width, height};
                      return 0;
                  }};
        parentFeature = {LV2_UI__parent, reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))};
        accessFeature = {LV2_INSTANCE_ACCESS_URI, lilv_instance_get_handle(dsp.lilv())};
        resizeFeature = {LV2_UI__resize, &resize};
        const LV2_Feature* features[4] = {&resizeFeature, nullptr, nullptr, nullptr};
        int n = 1;
        if (withParent) features[n++] = &parentFeature;
        if (access) features[n++] = &accessFeature;
        const std::string bundle = std::string(ORV_LV2_DIR) + "/" + deliverable + ".lv2/";
        LV2UI_Widget widgetPointer = nullptr;
        handle = descriptor->instantiate(descriptor, ("urn:orv:" + deliverable).c_str(), bundle.c_str(), writePort,
                                         this, &widgetPointer, features);
        widget = static_cast<Window>(reinterpret_cast<std::uintptr_t>(widgetPointer));
        idler = handle ? static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface))
                       : nullptr;
    }
    ~HostedUi() {
        if (handle) descriptor->cleanup(handle);
        if (library) dlclose(library);
    }
    bool ok() const { return handle && widget && idler; }
    void idle(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            EXPECT_EQ(idler->idle(handle), 0);
            usleep(2000);
        }
    }
    void portEvent(std::uint32_t port, float value) { descriptor->port_event(handle, port, sizeof value, 0, &value); }

    Window widget = 0;
    std::pair<int, int> resized{0, 0};
    std::vector<std::pair<std::uint32_t, float>> writes;

private:
    static void writePort(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
                          const void* buffer) {
        ASSERT_EQ(size, sizeof(float));
        ASSERT_EQ(protocol, 0u);
        static_cast<HostedUi*>(controller)->writes.emplace_back(port, *static_cast<const float*>(buffer));
    }

    void* library = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle handle = nullptr;
    const LV2UI_Idle_Interface* idler = nullptr;
    LV2UI_Resize resize{};
    LV2_Feature parentFeature{}, accessFeature{}, resizeFeature{};
};

class LvUi : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        setenv("ORV_UI_SCALE", "1", 1);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server";
        vstLibrary = std::make_unique<orvhost::PluginLibrary>(orvtest::pluginPath(GetParam()));
        ASSERT_TRUE(vstLibrary->ok()) << vstLibrary->error();
        vst = std::make_unique<orvhost::HostedPlugin>(*vstLibrary);
        vst2::ERect* rect = nullptr;
        ASSERT_EQ(vst->dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        dsp = std::make_unique<Instance>(GetParam());
        ASSERT_TRUE(dsp->ok());
        dsp->activate();
        parent = newParent(10, 10);
    }
    void TearDown() override {
        dsp.reset();
        vst.reset();
        vstLibrary.reset();
        if (display) XCloseDisplay(display);
    }
    Window newParent(int x, int y) {
        const Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width, height, 0, 0, 0);
        XMapWindow(display, w);
        XSync(display, False);
        return w;
    }
    unsigned childCount(Window w) {
        Window root, up, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, w, &root, &up, &children, &count);
        if (children) XFree(children);
        return count;
    }
    // The panel as the VST 2 library draws it headlessly, with parameter `param` at `value`.
    std::vector<std::uint32_t> headless(int param = -1, float value = 0.0f) {
        if (param >= 0) vst->setParameter(param, value);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        orv::OrvEditorPixels request{width, height, pixels.data()};
        EXPECT_EQ(vst->dispatch(orv::effOrvDrawEditor, 0, 0, &request), 1);
        return pixels;
    }
    int differingPixels(Window w, const std::vector<std::uint32_t>& expected, int scale = 1) {
        return orvtest::differingPixels(display, w, expected, width, height, scale);
    }
    // Drags Helicor's horizontal fr_mod fader (324..406 x 21..36 of the panel inside a
    // parent at x0, y0) from its knob past the end of its track.
    void dragFrModToTheEnd(int x0, int y0, float start) {
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
        const int knobX = x0 + 324 + 6 + static_cast<int>((406 - 324 - 13) * start), y = y0 + 28;
        XTestFakeMotionEvent(display, -1, knobX, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        for (int x = knobX; x <= x0 + 450; x += 5) XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }

    Display* display = nullptr;
    Window parent = 0;
    int width = 0, height = 0;
    std::unique_ptr<orvhost::PluginLibrary> vstLibrary;
    std::unique_ptr<orvhost::HostedPlugin> vst;
    std::unique_ptr<Instance> dsp;
};

TEST_P(LvUi, ShowsThePanelPixelForPixelAndTellsTheHostItsSize) {
    HostedUi ui(GetParam(), *dsp, parent);
    ASSERT_TRUE(ui.ok());
    ui.idle(20);
    EXPECT_EQ(ui.resized, std::make_pair(width, height));
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, ui.widget, &attributes));
    EXPECT_EQ(attributes.width, width);
    EXPECT_EQ(attributes.height, height);
    EXPECT_EQ(childCount(parent), 1u);
    EXPECT_EQ(differingPixels(ui.widget, headless()), 0);
    EXPECT_TRUE(ui.writes.empty()) << "opening writes no port";
}

TEST_P(LvUi, RefusesWithoutInstanceAccessOrAParent) {
    EXPECT_FALSE(HostedUi(GetParam(), *dsp, parent, false, true).ok());
    EXPECT_FALSE(HostedUi(GetParam(), *dsp, parent, true, false).ok());
    EXPECT_EQ(childCount(parent), 0u);
    HostedUi first(GetParam(), *dsp, parent);
    EXPECT_TRUE(first.ok());
    EXPECT_FALSE(HostedUi(GetParam(), *dsp, parent).ok()) << "one panel per instance";
}

// Opening and closing over and over leaves no window behind (and, under the address
// sanitizer, no memory), and the plug-in keeps playing throughout.
TEST_P(LvUi, ReopensManyTimesWhilePlaying) {
    const auto input = orvlv2::noise(dsp->inputs(), 256);
    for (int round = 0; round < 25; ++round) {
        {
            HostedUi ui(GetParam(), *dsp, parent);
            ASSERT_TRUE(ui.ok()) << "round " << round;
            ui.idle(2);
            dsp->play(input, 64);
        }
        XSync(display, False);
        ASSERT_EQ(childCount(parent), 0u) << "round " << round;
    }
    for (const auto& channel : dsp->play(input, 64))
        for (float s : channel) ASSERT_TRUE(std::isfinite(s));
    HostedUi last(GetParam(), *dsp, parent);
    ASSERT_TRUE(last.ok());
    last.idle(2);
    EXPECT_EQ(childCount(parent), 1u);
}

// Hosts often destroy their window (and with it the panel's) before they clean the UI up:
// the host process lives on, and so does the plug-in.
TEST_P(LvUi, SurvivesTheHostDestroyingItsWindowFirst) {
    {
        HostedUi ui(GetParam(), *dsp, parent);
        ASSERT_TRUE(ui.ok());
        ui.idle(2);
        XDestroyWindow(display, parent);
        XSync(display, False);
        ui.idle(2);
    }
    parent = newParent(10, 10);
    HostedUi again(GetParam(), *dsp, parent);
    ASSERT_TRUE(again.ok());
    again.idle(10);
    EXPECT_EQ(differingPixels(again.widget, headless()), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, LvUi, testing::ValuesIn(orvlv2::kDeliverables),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

class HelicorUi : public LvUi {};

// A drag on a fader reaches the host as writes to the fader's port; the host plays the
// value back into the port and the DSP takes it without disturbing the panel; a change
// the host makes (port_event, then the port in the next run) moves the fader.
TEST_P(HelicorUi, AFaderDragIsAPortWriteAndAHostChangeMovesTheFader) {
    const std::uint32_t frMod = dsp->portIndex("fr_mod");
    const int frModParam = 9;
    HostedUi ui(GetParam(), *dsp, parent);
    ASSERT_TRUE(ui.ok());
    ui.idle(10);
    dragFrModToTheEnd(10, 10, dsp->control("fr_mod"));
    for (int i = 0; i < 200 && (ui.writes.empty() || ui.writes.back().second != 1.0f); ++i) ui.idle(1);
    ASSERT_FALSE(ui.writes.empty());
    for (const auto& [port, value] : ui.writes) EXPECT_EQ(port, frMod);
    EXPECT_EQ(ui.writes.back().second, 1.0f);

    // The host stores the write in the port and runs: the panel stays at the end.
    dsp->control("fr_mod") = ui.writes.back().second;
    ui.portEvent(frMod, 1.0f);
    dsp->run(64);
    ui.idle(5);
    EXPECT_EQ(differingPixels(ui.widget, headless(frModParam, 1.0f)), 0);

    dsp->control("fr_mod") = 0.0f;
    ui.portEvent(frMod, 0.0f);
    dsp->run(64);
    ui.idle(5);
    EXPECT_EQ(differingPixels(ui.widget, headless(frModParam, 0.0f)), 0) << "the host's change moved the fader";
    EXPECT_EQ(ui.writes.back().second, 1.0f) << "a host change is not written back";
}

// Two instances' panels open at once: a drag on one writes to its host only, and the other
// stays as it was.
TEST_P(HelicorUi, TwoInstancesPanelsAreIndependent) {
    Instance other(GetParam());
    ASSERT_TRUE(other.ok());
    const Window otherParent = newParent(10, 10 + height + 20);
    HostedUi ui(GetParam(), *dsp, parent);
    HostedUi otherUi(GetParam(), other, otherParent);
    ASSERT_TRUE(ui.ok());
    ASSERT_TRUE(otherUi.ok());
    ui.idle(10);
    otherUi.idle(10);
    dragFrModToTheEnd(10, 10, dsp->control("fr_mod"));
    for (int i = 0; i < 200 && (ui.writes.empty() || ui.writes.back().second != 1.0f); ++i) {
        ui.idle(1);
        otherUi.idle(1);
    }
    EXPECT_FALSE(ui.writes.empty());
    EXPECT_TRUE(otherUi.writes.empty());
    otherUi.idle(5);
    EXPECT_EQ(differingPixels(otherUi.widget, headless()), 0);
    EXPECT_EQ(differingPixels(ui.widget, headless(9, 1.0f)), 0);
}

// At the scale the user chose the host is asked for the magnified size, and the panel
// shows each pixel as a square.
TEST_P(HelicorUi, AsksTheHostForTheScaledSize) {
    setenv("ORV_UI_SCALE", "2", 1);
    XResizeWindow(display, parent, static_cast<unsigned>(2 * width), static_cast<unsigned>(2 * height));
    XSync(display, False);
    HostedUi ui(GetParam(), *dsp, parent);
    ASSERT_TRUE(ui.ok());
    ui.idle(20);
    EXPECT_EQ(ui.resized, std::make_pair(2 * width, 2 * height));
    EXPECT_EQ(differingPixels(ui.widget, headless(), 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Helicor, HelicorUi, testing::Values("HelicorStereo"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
