// The about box on a real (virtual) X server: it shows the picture, and a plain click,
// Escape or Return closes it, while a Shift-click does not; asked for, its scale row
// picks an editor scale.
// GoogleTest first: the X11 headers define macros (None, Bool ...) that clash with it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// How long the box's thread and connection may take to answer on a loaded machine; only a
// safety stop, each wait ends as soon as what it waits for has happened.
constexpr auto kPatience = 60s;
constexpr int kWidth = 40;
constexpr int kHeight = 30;

std::vector<std::uint32_t> picture() {
    std::vector<std::uint32_t> p(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) p[y * kWidth + x] = (static_cast<std::uint32_t>(x * 6) << 16) | (y * 8u << 8) | 0x40u;
    return p;
}

class AboutBox : public testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "the test runs under a virtual X server";
        pixels = picture();
    }
    void TearDown() override {
        if (box.valid()) {
            // Never leave the box's thread behind, whatever failed.
            if (window) click(0);
            box.wait_for(2s);
        }
        if (display) XCloseDisplay(display);
    }
    void show(const char* title, int* scale = nullptr) {
        box = std::async(std::launch::async, [this, title, scale] {
            return orv::platform::systemPictureBox(nullptr, pixels.data(), kWidth, kHeight, title, scale);
        });
        window = findWindow(title);
    }
    Window findWindow(const char* title) {
        for (const auto limit = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < limit;) {
            Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
            unsigned count = 0;
            if (XQueryTree(display, root, &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count; ++i) {
                    char* name = nullptr;
                    XWindowAttributes attributes{};
                    if (XFetchName(display, children[i], &name) && name) {
                        const bool match = std::strcmp(name, title) == 0;
                        XFree(name);
                        if (match && XGetWindowAttributes(display, children[i], &attributes) &&
                            attributes.map_state == IsViewable) {
                            const Window found = children[i];
                            XFree(children);
                            return found;
                        }
                    }
                }
                if (children) XFree(children);
            }
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }
    std::uint32_t shownPixel(int x, int y) {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0xFFFFFFFFu;
        const std::uint32_t p = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(image);
        return p;
    }
    bool showsPicture() {
        for (const auto limit = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < limit;) {
            if (shownPixel(0, 0) == pixels[0] && shownPixel(kWidth - 1, kHeight - 1) == pixels.back() &&
                shownPixel(17, 11) == pixels[11 * kWidth + 17])
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    void click(unsigned modifiers, int atX = kWidth / 2, int atY = kHeight / 2) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), atX, atY, &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
        if (modifiers) XTestFakeKeyEvent(display, shift, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        if (modifiers) XTestFakeKeyEvent(display, shift, False, CurrentTime);
        XFlush(display);
    }
    // The box takes the keyboard once it is mapped.
    bool hasFocus() {
        for (const auto limit = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < limit;) {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            if (focus == window) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    void key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(display, sym);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }
    bool closedWithin(std::chrono::milliseconds limit) {
        if (box.wait_for(limit) != std::future_status::ready) return false;
        window = 0;
        return box.get() == 1;
    }

    Display* display = nullptr;
    std::vector<std::uint32_t> pixels;
    std::future<int> box;
    Window window = 0;
};

TEST_F(AboutBox, ShowsThePictureUntilAPlainClick) {
    show("About click");
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(showsPicture());
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    click(ShiftMask);
    EXPECT_FALSE(closedWithin(300ms)) << "a Shift-click is no plain click";
    click(0);
    EXPECT_TRUE(closedWithin(kPatience));
}

TEST_F(AboutBox, EscapeClosesIt) {
    show("About escape");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(showsPicture());
    ASSERT_TRUE(hasFocus());
    key(XK_Escape);
    EXPECT_TRUE(closedWithin(kPatience));
}

TEST_F(AboutBox, ReturnClosesIt) {
    show("About return");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(showsPicture());
    ASSERT_TRUE(hasFocus());
    key(XK_Return);
    EXPECT_TRUE(closedWithin(kPatience));
}

// The scale row under the picture: its buttons pick a scale and close the box; a plain
// click on the picture still only closes it. The row is 28 pixels high; in a box of the
// least width, 220, the buttons 1x, 2x and 3x span x 88..123, 132..167 and 176..211
// and y 4..23 of the row.
TEST_F(AboutBox, TheScaleRowPicksAScaleAndClosesTheBox) {
    int scale = 1;
    show("About scale", &scale);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(showsPicture());
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    EXPECT_EQ(attributes.width, 220);
    EXPECT_EQ(attributes.height, kHeight + 28);
    const int row = kHeight;
    EXPECT_EQ(shownPixel(89, row + 5), 0xFFFFFFu) << "1x, the scale in effect, is filled";
    EXPECT_EQ(shownPixel(176, row + 5), 0xFFFFFFu) << "3x is outlined";
    EXPECT_EQ(shownPixel(178, row + 6), 0u);
    click(0, 150, row + 14);  // the 2x button
    ASSERT_TRUE(closedWithin(3s));
    EXPECT_EQ(scale, 2);

    show("About scale kept", &scale);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(showsPicture());
    click(0);
    ASSERT_TRUE(closedWithin(3s));
    EXPECT_EQ(scale, 2) << "a click on the picture picks nothing";
}

TEST(AboutBoxWithoutPicture, ShowsNothing) {
    EXPECT_EQ(orv::platform::showPictureBox(nullptr, nullptr, 10, 10, "x"), 0);
    std::uint32_t one = 0;
    EXPECT_EQ(orv::platform::showPictureBox(nullptr, &one, 0, 1, "x"), 0);
}

}  // namespace
