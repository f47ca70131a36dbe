// The X11 window in a real (virtual) X server: a host-like parent window, our child
// inside it, its pixels read back from the server, and mouse input sent through XTest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "platform/x11/X11Window.h"

// Last: the X11 headers define macros that clash with the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using orv::platform::MouseEvent;
using orv::platform::X11Window;

// Plays the same role as the headless recorder, but its loop polls only 2000 times, because events
// come from the server and may not be queued yet. If no release shows up in time, it returns
// without one.
struct Client : orv::platform::WindowClient {
    void windowPaint() override { ++paints; }
    void windowButtonDown(const MouseEvent& e) override {
        downs.push_back(e);
        MouseEvent next;
        for (int spins = 0; spins < 2000; ++spins) {
            if (!window->takeMouseEvent(next)) continue;
            tracked.push_back(next);
            if (next.kind == MouseEvent::Kind::ButtonUp) return;
        }
    }
    void windowButtonUp(const MouseEvent&) override { ++ups; }
    X11Window* window = nullptr;
    int paints = 0;
    int ups = 0;
    std::vector<MouseEvent> downs, tracked;
};

// Opens its own display connection as the host and maps a 300x200 parent at (50,40) on the root
// window; each test creates the child under test inside that parent.
class X11Editor : public testing::Test {
protected:
    void SetUp() override {
        host = XOpenDisplay(nullptr);
        ASSERT_NE(host, nullptr) << "no X server";
        parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 50, 40, 300, 200, 0, 0, 0);
        XMapWindow(host, parent);
        // Syncing makes the parent exist on the server before a child is created against it.
        XSync(host, False);
        client.window = &window;
    }
    void TearDown() override {
        // Teardown order is the child first, then the parent it lives in, then the host
        // connection.
        window.destroy();
        if (host) {
            XDestroyWindow(host, parent);
            XCloseDisplay(host);
        }
    }
    // Lets the child handle what the server sends it, until `done` holds (a loaded machine
    // may deliver late); the limit only stops a test that would hang.
    template <typename Done>
    void pumpUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            // Flushes the host's requests and waits for the server, so events they cause are
            // queued before the child dispatches.
            XSync(host, False);
            window.dispatchEvents();
            // Waits 2 ms between passes.
            usleep(2000);
        }
    }
    Display* host = nullptr;
    Window parent = 0;
    X11Window window;
    Client client;
};

TEST_F(X11Editor, ChildShowsThePresentedPixels) {
    const int w = 120, h = 80;
    ASSERT_TRUE(window.create(reinterpret_cast<void*>(parent), w, h, &client));
    pumpUntil([&] { return client.paints > 0; });
    EXPECT_GE(client.paints, 1) << "the mapped window is exposed";
    std::vector<std::uint32_t> pixels(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[y * w + x] = static_cast<std::uint32_t>((x * 2) << 16 | (y * 3) << 8 | 0x40);
    window.present(pixels.data(), w, 0, 0, w, h);
    XSync(host, False);
    XImage* shot = XGetImage(host, window.handle(), 0, 0, w, h, AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += (XGetPixel(shot, x, y) & 0xFFFFFF) != pixels[y * w + x];
    XDestroyImage(shot);
    EXPECT_EQ(wrong, 0);
}

TEST_F(X11Editor, ClickWithShiftIsTrackedUntilRelease) {
    ASSERT_TRUE(window.create(reinterpret_cast<void*>(parent), 120, 80, &client));
    pumpUntil([&] { return client.paints > 0; });
    int event, error, major, minor;
    // The fake events below need the XTest extension; they go through the host connection as if
    // from real devices.
    ASSERT_TRUE(XTestQueryExtension(host, &event, &error, &major, &minor));
    // Parent at (50, 40) on the root window, child at (0, 0) inside it.
    XTestFakeMotionEvent(host, -1, 50 + 30, 40 + 20, CurrentTime);
    XTestFakeKeyEvent(host, XKeysymToKeycode(host, XK_Shift_L), True, CurrentTime);
    XTestFakeButtonEvent(host, 1, True, CurrentTime);
    XTestFakeMotionEvent(host, -1, 50 + 35, 40 + 10, CurrentTime);
    // Root x 30 is 20 left of the parent's edge, so the release arrives at child x -20.
    XTestFakeMotionEvent(host, -1, 50 - 20, 40 + 10, CurrentTime);  // out to the left of the window
    XTestFakeButtonEvent(host, 1, False, CurrentTime);
    XTestFakeKeyEvent(host, XKeysymToKeycode(host, XK_Shift_L), False, CurrentTime);
    XSync(host, False);
    pumpUntil([&] { return !client.tracked.empty() && client.tracked.back().kind == MouseEvent::Kind::ButtonUp; });
    ASSERT_EQ(client.downs.size(), 1u);
    EXPECT_EQ(client.downs[0].x, 30);
    EXPECT_EQ(client.downs[0].y, 20);
    EXPECT_TRUE(client.downs[0].shift);
    EXPECT_FALSE(client.downs[0].control);
    ASSERT_GE(client.tracked.size(), 2u);
    EXPECT_EQ(client.tracked.back().kind, MouseEvent::Kind::ButtonUp);
    EXPECT_LT(client.tracked.back().x, 0) << "the pointer grab follows the mouse outside";
    EXPECT_EQ(client.ups, 0) << "the tracking loop consumed the release";
}

TEST_F(X11Editor, DestroyedChildLeavesTheParentIntact) {
    ASSERT_TRUE(window.create(reinterpret_cast<void*>(parent), 60, 60, &client));
    window.destroy();
    EXPECT_FALSE(window.isOpen());
    XWindowAttributes attributes;
    EXPECT_NE(XGetWindowAttributes(host, parent, &attributes), 0);
    Window root, parentOfParent, *children = nullptr;
    unsigned count = 0;
    // Lists the parent's children; a count of 0 shows the child window is gone from the server.
    XQueryTree(host, parent, &root, &parentOfParent, &children, &count);
    if (children) XFree(children);
    EXPECT_EQ(count, 0u);
    // The same object can create a window again after destroy.
    EXPECT_TRUE(window.create(reinterpret_cast<void*>(parent), 60, 60, &client)) << "reopens";
}

}  // namespace
