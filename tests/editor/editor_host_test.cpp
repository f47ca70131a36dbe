// Every build's editor inside a host-like parent window on a (virtual) X server, driven
// only through the AEffect record: its size, what the window shows, clicks, reopening,
// and the scale the display's density or ORV_UI_SCALE asks for.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "core/myEffectVST.h"
#include "tests/plugin/plugin_builds.h"
#include "tests/platform/WindowPixels.h"
#include "tools/host/PluginHost.h"

// Last: the X11 headers define macros that clash with the test framework.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace orvtest;

class EditorInHost : public testing::TestWithParam<BuildIdentity> {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server";
        library = std::make_unique<orvhost::PluginLibrary>(pluginPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<orvhost::HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
        ASSERT_TRUE(plugin->effect()->flags & vst2::effFlagsHasEditor);
        vst2::ERect* rect = nullptr;
        ASSERT_EQ(plugin->dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
        ASSERT_NE(rect, nullptr);
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, width, height, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
    }
    void TearDown() override {
        plugin.reset();
        library.reset();
        if (display) {
            XDestroyWindow(display, parent);
            XCloseDisplay(display);
        }
    }
    void* parentHandle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent)); }
    // The editor's child window inside our parent (0 when there is none).
    Window child() {
        Window root, up, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, parent, &root, &up, &children, &count);
        const Window first = count ? children[0] : 0;
        if (children) XFree(children);
        return first;
    }
    void idleFor(int rounds) {
        for (int i = 0; i < rounds; ++i) {
            plugin->dispatch(vst2::effEditIdle);
            usleep(2000);
        }
    }
    // Idles as a host does until `done` holds: the server and the editor's own connection
    // take their time on a loaded machine. The limit only stops a test that would hang.
    template <typename Done>
    bool idleUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            XSync(display, False);
            idleFor(1);
        }
        return done();
    }
    // Whether the editor's window is inside our parent and shown.
    bool childShown() {
        const Window w = child();
        XWindowAttributes attributes;
        return w != 0 && XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
    }
    // What the panel looks like, drawn by the plug-in without a window.
    std::vector<std::uint32_t> snapshot() {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        orv::OrvEditorPixels request{width, height, pixels.data()};
        EXPECT_EQ(plugin->dispatch(orv::effOrvDrawEditor, 0, 0, &request), 1);
        return pixels;
    }
    // Pixels of the window unlike the panel `expected` shown at `scale`.
    int differingPixels(Window w, const std::vector<std::uint32_t>& expected, int scale = 1) {
        return orvtest::differingPixels(display, w, expected, width, height, scale);
    }
    // What the editor reports to the host before opening.
    std::pair<int, int> reportedSize() {
        vst2::ERect* rect = nullptr;
        if (plugin->dispatch(vst2::effEditGetRect, 0, 0, &rect) != 1 || !rect) return {0, 0};
        return {rect->right - rect->left, rect->bottom - rect->top};
    }
    // The display's resources, as xrdb publishes them: the root window's RESOURCE_MANAGER.
    void setDisplayResources(const char* text) {
        if (text)
            XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
        else
            XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
        XSync(display, False);
    }
    void sizeParent(int scale) {
        XResizeWindow(display, parent, static_cast<unsigned>(width * scale), static_cast<unsigned>(height * scale));
        XSync(display, False);
    }

    Display* display = nullptr;
    Window parent = 0;
    int width = 0, height = 0;
    std::unique_ptr<orvhost::PluginLibrary> library;
    std::unique_ptr<orvhost::HostedPlugin> plugin;
};

TEST_P(EditorInHost, ShowsExactlyWhatItDrawsHeadlessly) {
    const std::vector<std::uint32_t> expected = snapshot();
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, parentHandle()), 1);
    ASSERT_TRUE(idleUntil([&] { return childShown(); }));
    const Window editorWindow = child();
    XWindowAttributes attributes;
    XGetWindowAttributes(display, editorWindow, &attributes);
    EXPECT_EQ(attributes.width, width);
    EXPECT_EQ(attributes.height, height);
    // The panel appears once the editor has handled its first exposure.
    idleUntil([&] { return differingPixels(editorWindow, expected) == 0; });
    EXPECT_EQ(differingPixels(editorWindow, expected), 0);
    plugin->dispatch(vst2::effEditClose);
    XSync(display, False);
    EXPECT_EQ(child(), 0u) << "closing removes the window";
}

TEST_P(EditorInHost, ClicksReachTheEditorAndItReopens) {
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, parentHandle()), 1);
    ASSERT_TRUE(idleUntil([&] { return childShown(); }));
    int event, error, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    // Press and release in the middle of the panel, then drag outside and back.
    XTestFakeMotionEvent(display, -1, 10 + width / 2, 10 + height / 2, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeMotionEvent(display, -1, 2, 2, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    idleFor(20);
    EXPECT_EQ(plugin->dispatch(vst2::effIdentify), 0x4E764566) << "still answering after the clicks";
    plugin->dispatch(vst2::effEditClose);
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, parentHandle()), 1);
    EXPECT_TRUE(idleUntil([&] { return childShown(); }));
    plugin->dispatch(vst2::effEditClose);
    plugin->dispatch(vst2::effEditClose);  // a second close is harmless
}

TEST_P(EditorInHost, OpeningWithoutAParentFailsCleanly) {
    EXPECT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, nullptr), 0);
    plugin->dispatch(vst2::effEditIdle);
    plugin->dispatch(vst2::effEditClose);
    EXPECT_EQ(plugin->dispatch(vst2::effIdentify), 0x4E764566);
}

// Drives a fader of the real Helicor panel with the X server's pointer: drag to the end,
// then Ctrl-click back to the default; the host hears both as automation.
TEST_P(EditorInHost, AFaderFollowsThePointerAndCtrlClickResetsIt) {
    if (std::string(GetParam().library) != "HelicorStereo") GTEST_SKIP() << "one panel is enough";
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, parentHandle()), 1);
    ASSERT_TRUE(idleUntil([&] { return childShown(); }));
    const int frMod = 9;  // horizontal fader at 324..406 x 21..36 of the panel
    const float start = plugin->getParameter(frMod);
    plugin->clearAutomation();
    int event, error, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    const int knobX = 10 + 324 + 6 + static_cast<int>((406 - 324 - 13) * start), y = 10 + 28;
    XTestFakeMotionEvent(display, -1, knobX, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    for (int x = knobX; x <= 10 + 450; x += 5) XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    idleUntil([&] { return plugin->getParameter(frMod) == 1.0f; });
    EXPECT_EQ(plugin->getParameter(frMod), 1.0f) << "dragged past the end of the track";
    ASSERT_FALSE(plugin->automation().empty());
    EXPECT_EQ(plugin->automation().back().index, frMod);
    EXPECT_EQ(plugin->automation().back().value, 1.0f);

    const KeyCode control = XKeysymToKeycode(display, XStringToKeysym("Control_L"));
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeMotionEvent(display, -1, 10 + 400, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
    idleUntil([&] { return plugin->getParameter(frMod) != 1.0f; });
    EXPECT_NEAR(plugin->getParameter(frMod), start, 1e-6f) << "Ctrl-click restores the default";
    plugin->dispatch(vst2::effEditClose);
}

// A display that publishes Xft.dpi 192 gets the panel at twice its size, pixel for pixel;
// ORV_UI_SCALE=1 overrides the display.
TEST_P(EditorInHost, OpensAtTheScaleTheDisplaysDensityAsksFor) {
    unsetenv("ORV_UI_SCALE");
    const std::vector<std::uint32_t> designed = snapshot();
    setDisplayResources("Xft.antialias:\t1\nXft.dpi:\t192\n");
    EXPECT_EQ(reportedSize(), std::make_pair(2 * width, 2 * height));
    sizeParent(2);
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, parentHandle()), 1);
    idleFor(20);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, child(), &attributes));
    EXPECT_EQ(attributes.width, 2 * width);
    EXPECT_EQ(attributes.height, 2 * height);
    EXPECT_EQ(differingPixels(child(), designed, 2), 0);
    plugin->dispatch(vst2::effEditClose);

    setenv("ORV_UI_SCALE", "1", 1);
    EXPECT_EQ(reportedSize(), std::make_pair(width, height));
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, parentHandle()), 1);
    idleFor(5);
    ASSERT_TRUE(XGetWindowAttributes(display, child(), &attributes));
    EXPECT_EQ(attributes.width, width);
    plugin->dispatch(vst2::effEditClose);
    unsetenv("ORV_UI_SCALE");
    setDisplayResources("Xft.dpi:\t288\n");
    EXPECT_EQ(reportedSize(), std::make_pair(3 * width, 3 * height));
    setDisplayResources(nullptr);
    EXPECT_EQ(reportedSize(), std::make_pair(width, height));
}

// At scale 2 the X pointer moves twice as far for the same travel of a fader's knob.
TEST_P(EditorInHost, AFaderDraggedAtScaleTwoReachesItsEnd) {
    if (std::string(GetParam().library) != "HelicorStereo") GTEST_SKIP() << "one panel is enough";
    setenv("ORV_UI_SCALE", "2", 1);
    sizeParent(2);
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, parentHandle()), 1);
    idleFor(10);
    const int frMod = 9;  // horizontal fader at 324..406 x 21..36 of the panel
    const float start = plugin->getParameter(frMod);
    plugin->clearAutomation();
    int event, error, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    const int knobX = 10 + 2 * (324 + 6 + static_cast<int>((406 - 324 - 13) * start)), y = 10 + 2 * 28;
    XTestFakeMotionEvent(display, -1, knobX, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    for (int x = knobX; x <= 10 + 2 * 450; x += 5) XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    for (int i = 0; i < 200 && plugin->getParameter(frMod) != 1.0f; ++i) idleFor(1);
    EXPECT_EQ(plugin->getParameter(frMod), 1.0f) << "dragged past the end of the track";
    ASSERT_FALSE(plugin->automation().empty());
    EXPECT_EQ(plugin->automation().back().index, frMod);
    EXPECT_EQ(plugin->automation().back().value, 1.0f);
    plugin->dispatch(vst2::effEditClose);
    unsetenv("ORV_UI_SCALE");
}

INSTANTIATE_TEST_SUITE_P(Plugins, EditorInHost, testing::ValuesIn(allBuilds()), BuildName());

}  // namespace
