// The UIs in a host no one here wrote: jalv's GTK front end (which embeds an X11 UI through
// suil) on JACK's dummy driver, under a virtual X server. For each build a screenshot of
// jalv's window must contain the panel exactly as the VST 2 library draws it headlessly.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/myEffectVST.h"
#include "effects/kamora/KamoraLayout.h"
#include "effects/scatra/ScatraLayout.h"
#include "tests/lv2/Lv2TestHost.h"
#include "tests/plugin/plugin_builds.h"
#include "tools/host/PluginHost.h"

// Last: the X11 headers define macros that clash with the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// A child process of the test, ended (and reaped) with the object.
class Child {
public:
    explicit Child(std::vector<std::string> argv) {
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) pid = 0;
    }
    ~Child() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 500 && !exited(); ++i) usleep(10000);
        if (!exited()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    bool started() const { return pid > 0; }
    // Reaps the child when it has ended.
    bool exited() {
        if (done) return true;
        done = waitpid(pid, &status, WNOHANG) == pid;
        return done;
    }

private:
    pid_t pid = 0;
    int status = 0;
    bool done = false;
};

int run(std::vector<std::string> argv) {
    Child child(std::move(argv));
    if (!child.started()) return -1;
    for (int i = 0; i < 3000 && !child.exited(); ++i) usleep(10000);
    return child.exited() ? 0 : -1;
}

// The panel parts that follow the playing sound: Scatra's fragment views, Kamora's meter
// (one pixel wider all round).
std::vector<orv::Rect> livePlaybackParts(const std::string& deliverable) {
    std::vector<orv::Rect> parts;
    auto collect = [&parts](const auto& layout, orv::PanelPart part) {
        for (const orv::LayoutEntry& e : layout)
            if (e.part == part) parts.push_back({e.rect.left - 1, e.rect.top - 1, e.rect.right + 1, e.rect.bottom + 1});
    };
    if (deliverable.rfind("Scatra", 0) == 0) collect(orv::kScatraLayout, orv::PanelPart::FragmentView);
    if (deliverable.rfind("Kamora", 0) == 0) collect(orv::kKamoraLayout, orv::PanelPart::LevelMeter);
    return parts;
}

bool inside(const std::vector<orv::Rect>& parts, int x, int y) {
    for (const orv::Rect& r : parts)
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return true;
    return false;
}

class InJalv : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        const std::string server = "orv-test-" + std::to_string(getpid());
        setenv("JACK_DEFAULT_SERVER", server.c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("LV2_PATH", ORV_LV2_DIR, 1);
        setenv("ORV_UI_SCALE", "1", 1);
        jack = new Child({JACKD_PATH, "-n", server, "-d", "dummy", "-r", "48000", "-p", "1024"});
        run({JACK_WAIT_PATH, "-s", server, "-w", "-t", "20"});
    }
    static void TearDownTestSuite() {
        delete jack;
        jack = nullptr;
    }
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server";
        // jalv creates and destroys windows while they are looked at; a window gone is no fault.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        ASSERT_TRUE(jack && jack->started() && !jack->exited()) << "the JACK server did not start";
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }
    // The panel as the VST 2 library draws it without a window.
    // With `param` at `value` when one is given.
    std::vector<std::uint32_t> headless(int param = -1, float value = 0.0f) {
        orvhost::PluginLibrary library(orvtest::pluginPath(GetParam()));
        EXPECT_TRUE(library.ok()) << library.error();
        orvhost::HostedPlugin plugin(library);
        if (param >= 0) plugin.setParameter(param, value);
        vst2::ERect* rect = nullptr;
        EXPECT_EQ(plugin.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
        width = rect->right - rect->left;
        height = rect->bottom - rect->top;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        orv::OrvEditorPixels request{width, height, pixels.data()};
        EXPECT_EQ(plugin.dispatch(orv::effOrvDrawEditor, 0, 0, &request), 1);
        return pixels;
    }
    // jalv's main window: the top-level window of class Jalv.gtk3 larger than 100 x 100.
    Window jalvWindow() {
        Window root, up, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count);
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            XClassHint hint{};
            XWindowAttributes attributes;
            if (!XGetClassHint(display, children[i], &hint)) continue;
            if (std::string(hint.res_class) == "Jalv.gtk3" && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.width > 100 && attributes.height > 100)
                found = children[i];
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        if (children) XFree(children);
        return found;
    }
    // Whether a screenshot of `w` holds `panel` somewhere, pixel for pixel outside `skipped`.
    bool screenshotHolds(Window w, const std::vector<std::uint32_t>& panel, const std::vector<orv::Rect>& skipped) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, w, &attributes)) return false;
        XImage* shot = XGetImage(display, w, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!shot) return false;
        bool holds = false;
        for (int y0 = 0; y0 + height <= attributes.height && !holds; ++y0)
            for (int x0 = 0; x0 + width <= attributes.width && !holds; ++x0) {
                bool same = true;
                for (int y = 0; y < height && same; ++y)
                    for (int x = 0; x < width && same; ++x)
                        same = inside(skipped, x, y) || (XGetPixel(shot, x0 + x, y0 + y) & 0xFFFFFF) ==
                                                            panel[static_cast<std::size_t>(y) * width + x];
                holds = same;
            }
        XDestroyImage(shot);
        return holds;
    }

    // Runs jalv with `options` and waits until its window shows `panel`.
    void expectJalvShows(const std::vector<std::uint32_t>& panel, std::vector<std::string> options) {
        const std::vector<orv::Rect> skipped = livePlaybackParts(GetParam());
        std::vector<std::string> argv = {JALV_PATH};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(std::string("urn:orv:") + GetParam());
        Child jalv(argv);
        ASSERT_TRUE(jalv.started());
        // Bounded by the work to see: a safety stop of 60 s for jalv to start and draw.
        bool seen = false;
        for (int i = 0; i < 600 && !seen && !jalv.exited(); ++i) {
            usleep(100000);
            const Window w = jalvWindow();
            seen = w && screenshotHolds(w, panel, skipped);
        }
        EXPECT_TRUE(seen) << "jalv's window never showed the panel";
        EXPECT_FALSE(jalv.exited()) << "jalv ended on its own";
    }

    static Child* jack;
    Display* display = nullptr;
    int width = 0, height = 0;
};

Child* InJalv::jack = nullptr;

TEST_P(InJalv, ShowsThePanelInItsWindow) {
    expectJalvShows(headless(), {});
}

// A control the host sets (jalv's -c, applied to the port as the plug-in runs) moves the
// panel's fader: Helicor's fr_mod (parameter 9) at the end of its track.
TEST_P(InJalv, AControlTheHostSetsMovesTheFader) {
    if (std::string(GetParam()) != "HelicorStereo") GTEST_SKIP() << "one panel is enough";
    expectJalvShows(headless(9, 1.0f), {"-c", "fr_mod=1"});
}

INSTANTIATE_TEST_SUITE_P(Builds, InJalv, testing::ValuesIn(orvlv2::kDeliverables),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
