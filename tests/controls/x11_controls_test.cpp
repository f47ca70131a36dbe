// The controls in a real X11 window (on a virtual server), driven by synthetic pointer
// events: the tracking loops read the server's events just as they read a script.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gui/controls/MyPanelEditor.h"
#include "gui/controls/ValueSteppers.h"
#include "tests/presets/TestEffect.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace std::chrono_literals;
using orv::Rect;
using orvtest::kLevel;
using orvtest::kLoadSpeed;
using orvtest::kTime;

// Shows level and time as percentages, so parsed percent values can be compared with what the
// panel sets, and lets the test hand its editor to the effect.
class PanelEffect : public orvtest::TestEffect {
public:
    void getParameterDisplay(orv::int32 index, char* text) override {
        if (index == kLevel || index == kTime)
            orv::PercentKind::display(getParameter(index), text);
        else
            TestEffect::getParameterDisplay(index, text);
    }
    // TearDown deletes no editor: once it is handed over, releasing it is left to the effect, and
    // the fixture keeps only raw pointers.
    void takeEditor(orv::AEffEditor* e) { adoptEditor(e); }
};

class X11Controls : public testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "the test runs under a virtual X server";
        // An unframed host window of 534 by 326 pixels, large enough for every control rectangle
        // added below.
        host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 534, 326, 0, 0, 0);
        XMapWindow(display, host);
        XSync(display, False);
        effect = std::make_unique<PanelEffect>();
        editor = new orv::MyPanelEditor(effect.get());
        effect->takeEditor(editor);
        fader = editor->addFader(kLevel, Rect{519, 6, 532, 225});
        editor->addValueDisplay(kTime, Rect{187, 127, 230, 140}, orv::percentStepping());
        editor->addFader2D(kTime, kLevel, Rect{12, 13, 232, 116});
        editor->addSwitch(kLoadSpeed, Rect{520, 231, 533, 244});
        bar = editor->addPresetBar(Rect{472, 6, 517, 226});
        // The host window is passed as its X window id cast to a pointer; open() answers 1 on
        // success.
        ASSERT_EQ(editor->open(reinterpret_cast<void*>(static_cast<std::uintptr_t>(host))), 1);
        // Mapping goes through the server, so the test waits until the editor's window is viewable
        // before it fakes any pointer event.
        pumpUntil([&] { return editorShown(); });
    }
    void TearDown() override {
        // The effect, and the editor with it, goes before the host window. Destroying a parent
        // window in X also destroys its children, so the editor's window would vanish under it.
        effect.reset();
        if (display) {
            XDestroyWindow(display, host);
            XCloseDisplay(display);
        }
    }
    // Lets the editor handle what the server delivers, as a host's idle calls do, until
    // `done` holds: a loaded machine delivers late. The limit only stops a test that would hang.
    template <typename Done>
    void pumpUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + 60s;
        while (!done() && std::chrono::steady_clock::now() < limit) {
            // XSync sends the faked input and waits until the server has handled it; idle() then
            // lets the editor read the events it received.
            XSync(display, False);
            editor->idle();
            std::this_thread::sleep_for(5ms);
        }
    }
    // Whether the editor's window is inside the host window and shown.
    bool editorShown() {
        Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, host, &root, &up, &children, &count);
        // Only the first child is checked; before the editor has made its window the host has
        // none, and the answer is no.
        const Window child = count ? children[0] : 0;
        if (children) XFree(children);
        XWindowAttributes attributes;
        // IsViewable needs the host to be mapped as well as the child.
        return child && XGetWindowAttributes(display, child, &attributes) && attributes.map_state == IsViewable;
    }
    void pointerTo(int x, int y) {
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(display, host, DefaultRootWindow(display), x, y, &rx, &ry, &child);
        // XTest moves the pointer in screen coordinates, so the point is first translated from the
        // host window to the root; screen -1 means the current screen.
        XTestFakeMotionEvent(display, -1, rx, ry, CurrentTime);
    }
    void button(bool down) { XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime); }
    // Drags from one point to another, then idles until `done` holds.
    template <typename Done>
    void drag(int x0, int y0, int x1, int y1, Done done) {
        pointerTo(x0, y0);
        button(true);
        // Ten evenly spaced moves with integer division; for example, y from 150 to 0 gives 135,
        // 120 and so on down to 0. Equal ends make the drag a plain click.
        for (int i = 1; i <= 10; ++i) pointerTo(x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
        button(false);
        XFlush(display);
        pumpUntil(done);
    }

    Display* display = nullptr;
    Window host = 0;
    std::unique_ptr<PanelEffect> effect;
    orv::MyPanelEditor* editor = nullptr;
    orv::MyFader* fader = nullptr;
    orv::MyPreset* bar = nullptr;
};

TEST_F(X11Controls, EveryKindOfControlAnswersThePointer) {
    drag(525, 150, 525, 0, [&] { return effect->getParameter(kLevel) == 1.0f; });
    EXPECT_EQ(effect->getParameter(kLevel), 1.0f) << "the fader went to the top";

    effect->setParameter(kTime, 0.5f);
    // Ten pixels up on the value display give one step per pixel, from 50 % to 60 %.
    drag(200, 133, 200, 123, [&] { return effect->getParameter(kTime) != 0.5f; });
    EXPECT_EQ(effect->getParameter(kTime), orv::PercentKind::parse("60 %")) << "ten steps up on the display";

    // Past the left and bottom edges of the two-dimensional fader, whose axes are time and level,
    // both values must clamp to 0.0f.
    drag(100, 60, 0, 200, [&] { return effect->getParameter(kTime) == 0.0f && effect->getParameter(kLevel) == 0.0f; });
    EXPECT_EQ(effect->getParameter(kTime), 0.0f) << "the two-dimensional fader went to its corner";
    EXPECT_EQ(effect->getParameter(kLevel), 0.0f);

    drag(526, 237, 526, 237, [&] { return effect->getParameter(kLoadSpeed) == 1.0f; });
    EXPECT_EQ(effect->getParameter(kLoadSpeed), 1.0f) << "the switch flipped";

    // A click on the preset bar; the effect's target is 15 while the bar shows "Load 16", one
    // higher.
    drag(505, 190, 505, 190, [&] { return effect->target() == 15; });
    EXPECT_STREQ(bar->statusText(), "Load 16");
    EXPECT_EQ(effect->target(), 15);
}

}  // namespace
