// Each plug-in's editor opened by a host in a real window under Wine: the child window the
// host gets, that the window shows exactly the panel the plug-in draws without a window,
// and the scale the screen's density asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/myEffectVST.h"
#include "tests/plugin/plugin_builds.h"
#include "tests/windows/HostWindow.h"
#include "tools/host/PluginHost.h"

using namespace orvtest;
using orvhost::HostedPlugin;
using orvhost::PluginLibrary;

namespace {

// Fixture run once per build: SetUp loads the library, makes one instance, skips builds without
// effFlagsHasEditor and keeps the editor size that effEditGetRect reports, so every test can
// compare windows and pictures against it.
class EditorInAWindow : public testing::TestWithParam<BuildIdentity> {
protected:
    void SetUp() override {
        library = std::make_unique<PluginLibrary>(pluginPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
        // A skip in SetUp still runs TearDown, which sends effEditClose to an editor that was
        // never opened.
        if (!(plugin->effect()->flags & vst2::effFlagsHasEditor)) GTEST_SKIP() << "this build has no editor";
        vst2::ERect* rect = nullptr;
        // The plug-in writes a pointer to its rectangle into rect and returns 1; the rectangle
        // stays owned by the plug-in.
        ASSERT_EQ(plugin->dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
        ASSERT_NE(rect, nullptr);
        // Size is the difference of the edges, so a rectangle of left 0, right 400, top 0, bottom
        // 300 gives 400 by 300.
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
    }
    void TearDown() override {
        // Closing the editor comes before destroying the instance; plugin is null if SetUp failed
        // before creating it.
        if (plugin) plugin->dispatch(vst2::effEditClose);
        plugin.reset();
    }

    // What the plug-in draws without any window.
    std::vector<std::uint32_t> headless(HostedPlugin& p) {
        // One 32-bit pixel per point; the size_t cast keeps width * height from overflowing int.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        orv::OrvEditorPixels target{width, height, pixels.data()};
        // EXPECT rather than ASSERT because an ASSERT cannot return from a function that returns a
        // value.
        EXPECT_EQ(p.dispatch(orv::effOrvDrawEditor, 0, 0, &target), 1);
        return pixels;
    }
    HINSTANCE libraryInstance() const {
        // The window class is looked up against the module of the loaded library, found by its
        // name plus ".dll".
        return GetModuleHandleA((std::string(GetParam().library) + ".dll").c_str());
    }
    bool classRegistered() const {
        WNDCLASSEXA c{};
        c.cbSize = sizeof c;
        // Nonzero only while a class named like the library is registered for that module, which
        // ties registration to open editors.
        return GetClassInfoExA(libraryInstance(), GetParam().library, &c) != 0;
    }

    std::unique_ptr<PluginLibrary> library;
    // Declared after library, so it is destroyed first and no instance outlives its library.
    std::unique_ptr<HostedPlugin> plugin;
    int width = 0, height = 0;
};

TEST_P(EditorInAWindow, OpensAChildOfThePluginsClassSizedLikeItsRectangle) {
    HostWindow host;
    EXPECT_FALSE(classRegistered());
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, host.handle), 1);
    HWND child = GetWindow(host.handle, GW_CHILD);
    ASSERT_NE(child, nullptr);
    char text[64] = {};
    // The buffer is reused: first for the class name, then for the window title.
    GetClassNameA(child, text, sizeof text);
    EXPECT_STREQ(text, GetParam().library);
    GetWindowTextA(child, text, sizeof text);
    EXPECT_STREQ(text, "No Title");
    RECT r{};
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, width);
    EXPECT_EQ(r.bottom, height);
    EXPECT_NE(GetWindowLongPtrA(child, GWLP_USERDATA), 0) << "the editor's address";
    EXPECT_TRUE(classRegistered());
    plugin->dispatch(vst2::effEditClose);
    // Closing destroys the child and, as the last editor of this library, unregisters the class.
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(classRegistered());
}

TEST_P(EditorInAWindow, WindowShowsThePanelAsDrawnWithoutAWindow) {
    HostWindow host;
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, host.handle), 1);
    HWND child = GetWindow(host.handle, GW_CHILD);
    // Lets the child paint before its pixels are read.
    HostWindow::pumpMessages();
    const auto expected = headless(*plugin);
    // A result of -1 means no pixel differs.
    EXPECT_EQ(firstDifference(windowPixels(child, width, height), expected), -1);

    // Painting again (WM_PAINT) gives the same picture.
    InvalidateRect(child, nullptr, TRUE);
    // UpdateWindow sends the pending WM_PAINT straight to the child, repainting the invalidated
    // area.
    UpdateWindow(child);
    EXPECT_EQ(firstDifference(windowPixels(child, width, height), expected), -1);

    // A parameter change reaches the window through the host's idle calls.
    const int index = plugin->effect()->numParams - 1;
    // Flips the last parameter across 0.5, so 0.7 becomes 0.1 and 0.3 becomes 0.9 and the panel
    // must change.
    plugin->setParameter(index, plugin->getParameter(index) > 0.5f ? 0.1f : 0.9f);
    for (int i = 0; i < 3; ++i) {
        plugin->dispatch(vst2::effEditIdle);
        HostWindow::pumpMessages();
    }
    // The expected picture is drawn again after the change, so it shows the new value.
    EXPECT_EQ(firstDifference(windowPixels(child, width, height), headless(*plugin)), -1);
}

TEST_P(EditorInAWindow, TwoEditorsShareTheClassUntilTheLastCloses) {
    HostedPlugin second(*library);
    ASSERT_TRUE(second);
    HostWindow hostA, hostB;
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, hostA.handle), 1);
    ASSERT_EQ(second.dispatch(vst2::effEditOpen, 0, 0, hostB.handle), 1);
    EXPECT_NE(GetWindow(hostB.handle, GW_CHILD), nullptr);
    plugin->dispatch(vst2::effEditClose);
    // The second editor still uses the class, so closing the first must leave it registered.
    EXPECT_TRUE(classRegistered());
    HostWindow::pumpMessages();
    second.dispatch(vst2::effEditClose);
    EXPECT_FALSE(classRegistered());
}

TEST_P(EditorInAWindow, OpeningWithoutAWindowFails) {
    // A null parent returns 0 and must register no class.
    EXPECT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, nullptr), 0);
    EXPECT_FALSE(classRegistered());
}

// The editor's scale follows the screen's density (Wine's LogPixels): the prefix of this
// run says which scale to expect in ORV_EXPECT_SCREEN_SCALE (1 unless set). ORV_UI_SCALE
// overrides the screen, and at any scale the window repeats each panel pixel.
TEST_P(EditorInAWindow, OpensAtTheScaleOfTheScreen) {
    const char* expectation = std::getenv("ORV_EXPECT_SCREEN_SCALE");
    // Unset or empty means scale 1; "2" gives 2.
    const int scale = expectation && *expectation ? std::atoi(expectation) : 1;
    // Forcing scale 1 makes the rectangle and the picture come out at the designed size;
    // "ORV_UI_SCALE=" then removes the variable.
    _putenv("ORV_UI_SCALE=1");
    vst2::ERect* rect = nullptr;
    ASSERT_EQ(plugin->dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
    // Right and bottom are used as the size, taking left and top as 0.
    const int designedWidth = rect->right, designedHeight = rect->bottom;
    std::vector<std::uint32_t> designed(static_cast<std::size_t>(designedWidth) * designedHeight);
    orv::OrvEditorPixels request{designedWidth, designedHeight, designed.data()};
    ASSERT_EQ(plugin->dispatch(orv::effOrvDrawEditor, 0, 0, &request), 1);
    _putenv("ORV_UI_SCALE=");
    HostWindow host;
    ASSERT_EQ(plugin->dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
    // Without the override the rectangle follows the screen, so a 400 by 300 design at scale 2
    // reports 800 by 600.
    EXPECT_EQ(rect->right, designedWidth * scale);
    EXPECT_EQ(rect->bottom, designedHeight * scale);
    ASSERT_EQ(plugin->dispatch(vst2::effEditOpen, 0, 0, host.handle), 1);
    HWND child = GetWindow(host.handle, GW_CHILD);
    HostWindow::pumpMessages();
    RECT r{};
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, designedWidth * scale);
    EXPECT_EQ(r.bottom, designedHeight * scale);
    // What of the child lies inside the host's window.
    const int shownWidth = std::min(designedWidth * scale, 800), shownHeight = std::min(designedHeight * scale, 600);
    const auto shown = windowPixels(child, shownWidth, shownHeight);
    int wrong = 0;
    for (int y = 0; y < shownHeight; ++y)
        for (int x = 0; x < shownWidth; ++x)
            wrong += shown[static_cast<std::size_t>(y) * shownWidth + x] !=
                     (designed[static_cast<std::size_t>(y / scale) * designedWidth + x / scale] & 0x00FFFFFFu);
    EXPECT_EQ(wrong, 0);
    plugin->dispatch(vst2::effEditClose);
}

// One instance of every test per build, named by BuildName.
INSTANTIATE_TEST_SUITE_P(Plugins, EditorInAWindow, testing::ValuesIn(allBuilds()), BuildName());

}  // namespace
