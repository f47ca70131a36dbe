// The headless window: what it presents, and how it plays back a scripted mouse.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/HeadlessWindow.h"
#include "platform/tick.h"

namespace {

using orv::platform::HeadlessWindow;
using orv::platform::MouseEvent;

// Records each callback. Its button-down handler pulls queued events itself, as a control's
// tracking loop would, so events it consumes never reach windowButtonUp.
struct Recorder : orv::platform::WindowClient {
    void windowPaint() override { ++paints; }
    void windowButtonDown(const MouseEvent& e) override {
        downs.push_back(e);
        // A tracking loop, as a control runs it: take events until the release.
        MouseEvent next;
        // This needs `window` set; tests that dispatch a press assign it first. takeMouseEvent
        // answers false once nothing is left.
        while (window->takeMouseEvent(next)) {
            tracked.push_back(next);
            if (next.kind == MouseEvent::Kind::ButtonUp) break;
        }
    }
    void windowButtonUp(const MouseEvent& e) override { ups.push_back(e); }
    HeadlessWindow* window = nullptr;
    int paints = 0;
    std::vector<MouseEvent> downs, ups, tracked;
};

// Only the kind, the position and the two modifier flags are filled in.
MouseEvent mouse(MouseEvent::Kind kind, int x, int y, bool shift = false, bool control = false) {
    MouseEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.shift = shift;
    e.control = control;
    return e;
}

TEST(HeadlessWindow, PresentsOnlyTheGivenRectangleClippedToTheWindow) {
    HeadlessWindow window;
    Recorder client;
    ASSERT_TRUE(window.create(nullptr, 8, 4, &client));
    std::vector<std::uint32_t> pixels(8 * 4);
    // Pixel i holds i + 1, so 0 in the window means nothing was presented there. With a row stride
    // of 8, window pixel (6,2) shows source 8*2+6+1 = 23.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(i + 1);
    // A 10x10 rectangle at (6,2) is cut to columns 6 to 7 and rows 2 to 3; pixels left of or above
    // it stay 0.
    window.present(pixels.data(), 8, 6, 2, 10, 10);  // runs over the right and bottom edges
    EXPECT_EQ(window.pixel(6, 2), 8u * 2 + 6 + 1);
    EXPECT_EQ(window.pixel(7, 3), 8u * 3 + 7 + 1);
    EXPECT_EQ(window.pixel(5, 2), 0u);
    EXPECT_EQ(window.pixel(6, 1), 0u);
    // Clipped to (0,0)-(1,1), each window pixel keeps its source coordinates, so (1,1) is 8+1+1.
    // Pixel (2,2) was never covered and stays 0.
    window.present(pixels.data(), 8, -3, -3, 5, 5);  // starts above and left of it
    EXPECT_EQ(window.pixel(0, 0), 1u);
    EXPECT_EQ(window.pixel(1, 1), 8u + 2);
    EXPECT_EQ(window.pixel(2, 2), 0u);
}

TEST(HeadlessWindow, PaintsOnceWhenShownAndDeliversPressesToTheTrackingLoop) {
    HeadlessWindow window;
    Recorder client;
    client.window = &window;
    ASSERT_TRUE(window.create(nullptr, 100, 50, &client));
    window.queueMouse(mouse(MouseEvent::Kind::ButtonDown, 10, 20, true, false));
    window.queueMouse(mouse(MouseEvent::Kind::Move, 15, 25));
    window.queueMouse(mouse(MouseEvent::Kind::ButtonUp, 16, 26));
    // The tracking loop stops at the first release, so this one reaches windowButtonUp directly.
    window.queueMouse(mouse(MouseEvent::Kind::ButtonUp, 1, 1));  // a stray release nobody tracks
    window.dispatchEvents();
    // Showing the window paints exactly once; the mouse events add no paints.
    EXPECT_EQ(client.paints, 1);
    ASSERT_EQ(client.downs.size(), 1u);
    EXPECT_TRUE(client.downs[0].shift);
    ASSERT_EQ(client.tracked.size(), 2u);
    EXPECT_EQ(client.tracked[0].x, 15);
    EXPECT_EQ(client.tracked[1].kind, MouseEvent::Kind::ButtonUp);
    ASSERT_EQ(client.ups.size(), 1u);
    EXPECT_EQ(client.ups[0].x, 1);
}

TEST(HeadlessWindow, AScriptThatRunsOutReleasesTheButtonWhereThePointerWas) {
    HeadlessWindow window;
    Recorder client;
    client.window = &window;
    ASSERT_TRUE(window.create(nullptr, 100, 50, &client));
    // No release is queued. Once the script runs out, the window supplies one at the last pointer
    // position, (40,30).
    window.queueMouse(mouse(MouseEvent::Kind::ButtonDown, 10, 20));
    window.queueMouse(mouse(MouseEvent::Kind::Move, 40, 30));
    window.dispatchEvents();
    ASSERT_EQ(client.tracked.size(), 2u);
    EXPECT_EQ(client.tracked[1].kind, MouseEvent::Kind::ButtonUp);
    EXPECT_EQ(client.tracked[1].x, 40);
    MouseEvent none;
    EXPECT_FALSE(window.takeMouseEvent(none)) << "released only once";
}

TEST(HeadlessWindow, ClosedWindowNeitherPresentsNorDelivers) {
    HeadlessWindow window;
    Recorder client;
    ASSERT_TRUE(window.create(nullptr, 4, 4, &client));
    // After destroy, present and queued input do nothing, and the count of presents stays 0.
    window.destroy();
    std::vector<std::uint32_t> pixels(16, 7u);
    window.present(pixels.data(), 4, 0, 0, 4, 4);
    window.queueMouse(mouse(MouseEvent::Kind::ButtonDown, 1, 1));
    window.dispatchEvents();
    EXPECT_EQ(window.presentCount(), 0);
    EXPECT_EQ(client.paints, 0);
    // A zero-width create is refused.
    EXPECT_FALSE(window.create(nullptr, 0, 10, &client));
}

TEST(Tick, CountsMillisecondsForward) {
    const std::uint32_t a = orv::platform::tickCount();
    const std::uint32_t b = orv::platform::tickCount();
    // Casting the unsigned difference to signed keeps both checks right across a wrap of the
    // 32-bit counter.
    EXPECT_LT(static_cast<std::int32_t>(b - a), 1000) << "consecutive reads are close";
    EXPECT_GE(static_cast<std::int32_t>(b - a), 0);
}

}  // namespace
