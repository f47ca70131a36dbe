// The Win32 editor window with a recording editor in place of a real one: its class, its
// child window, presenting, painting, and the mouse model of a press tracked to its release.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/ModuleInstance.h"
#include "platform/win32/Win32Window.h"
#include "tests/windows/HostWindow.h"

using orv::platform::MouseEvent;
using orv::platform::Win32Window;
using orvtest::HostWindow;

namespace {

// The class name is given to each window with setName, so these tests register and check a class
// of their own.
constexpr char kClassName[] = "OrvTestPanel";
constexpr int kWidth = 64;
constexpr int kHeight = 40;

// Stands in for the editor: paints a pattern and runs a tracking loop on a press.
class RecordingClient : public orv::platform::WindowClient {
public:
    // Multiplying each index by a large odd constant and dropping the low 8 bits gives
    // neighbouring pixels unrelated values, so a pixel that is shifted or lost shows up as a
    // difference.
    explicit RecordingClient(Win32Window& w) : window(w), pattern(kWidth * kHeight) {
        for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint32_t>(i * 2654435761u) >> 8;
    }
    void windowPaint() override {
        ++paints;
        // Presents the whole pattern with a row stride of kWidth from origin 0,0, so every paint
        // covers the full client area.
        window.present(pattern.data(), kWidth, 0, 0, kWidth, kHeight);
    }
    void windowButtonDown(const MouseEvent& event) override {
        pressed = event;
        // Checked inside the handler, this shows the window already holds the mouse capture before
        // it calls the client.
        captureHeld = GetCapture() == window.handle();
        // The loop counts only the attempts that find no event, so it ends after 500 empty
        // attempts even if no release ever arrives, and the test cannot hang.
        for (int waits = 0; waits < 500;) {
            MouseEvent next;
            if (!window.takeMouseEvent(next)) {
                ++waits;
                continue;
            }
            tracked.push_back(next);
            // Only a release ends the loop. Moves and other buttons are collected and the loop
            // goes on.
            if (next.kind == MouseEvent::Kind::ButtonUp) break;
        }
    }
    void windowButtonUp(const MouseEvent&) override { ++releases; }

    Win32Window& window;
    std::vector<std::uint32_t> pattern;
    int paints = 0;
    int releases = 0;
    bool captureHeld = false;
    MouseEvent pressed;
    std::vector<MouseEvent> tracked;
};

// cbSize must be set before GetClassInfoExA fills the structure. The copy goes to `out` whether or
// not the class was found.
bool classRegistered(WNDCLASSEXA* out = nullptr) {
    WNDCLASSEXA c{};
    c.cbSize = sizeof c;
    const bool found = GetClassInfoExA(orv::platform::win32::moduleInstance(), kClassName, &c) != 0;
    if (out) *out = c;
    return found;
}

class Win32EditorWindow : public testing::Test {
protected:
    // Members are built in declaration order, so the host exists before the window and the window
    // before the client that binds a reference to it.
    Win32EditorWindow() : client(window) { window.setName(kClassName); }
    HostWindow host;
    Win32Window window;
    RecordingClient client;
};

TEST_F(Win32EditorWindow, ClassIsRegisteredByTheFirstWindowAndUnregisteredByTheLast) {
    // Checked before create, so the registration seen next is the one create makes.
    ASSERT_FALSE(classRegistered());
    ASSERT_TRUE(window.create(host.handle, kWidth, kHeight, &client));
    WNDCLASSEXA c{};
    ASSERT_TRUE(classRegistered(&c));
    EXPECT_EQ(c.style, static_cast<UINT>(CS_OWNDC));
    EXPECT_EQ(c.hbrBackground, GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(c.cbClsExtra, 0);
    EXPECT_EQ(c.cbWndExtra, 0);
    // The class has no cursor of its own, so the arrow seen in the cursor test comes from the
    // window's own handling.
    EXPECT_EQ(c.hIcon, nullptr);
    EXPECT_EQ(c.hCursor, nullptr);

    Win32Window second;
    second.setName(kClassName);
    RecordingClient otherClient(second);
    ASSERT_TRUE(second.create(host.handle, kWidth, kHeight, &otherClient));
    // Each window created under the class counts once. Destroying the first one below must leave
    // the class in place for the second.
    EXPECT_EQ(Win32Window::openWindowCount(), 2);
    window.destroy();
    EXPECT_TRUE(classRegistered()) << "another window still uses the class";
    second.destroy();
    EXPECT_FALSE(classRegistered());
    EXPECT_EQ(Win32Window::openWindowCount(), 0);
}

TEST_F(Win32EditorWindow, ChildOfTheHostWithTitleSizeAndTheEditorInItsUserData) {
    ASSERT_TRUE(window.create(host.handle, kWidth, kHeight, &client));
    HWND child = window.handle();
    char text[32] = {};
    GetWindowTextA(child, text, sizeof text);
    EXPECT_STREQ(text, "No Title");
    GetClassNameA(child, text, sizeof text);
    EXPECT_STREQ(text, kClassName);
    EXPECT_EQ(GetParent(child), host.handle);
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    EXPECT_TRUE((style & WS_CHILD) && (style & WS_VISIBLE));
    // Masking out WS_EX_NOPARENTNOTIFY requires that the window carries no other extended style.
    EXPECT_EQ(GetWindowLongPtrA(child, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_NOPARENTNOTIFY), 0);
    RECT r{};
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, kWidth);
    EXPECT_EQ(r.bottom, kHeight);
    // The comparison uses the WindowClient base pointer because that is the pointer create was
    // given and stored.
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_USERDATA),
              reinterpret_cast<LONG_PTR>(static_cast<orv::platform::WindowClient*>(&client)));
}

TEST_F(Win32EditorWindow, NoWindowWithoutAParent) {
    // A null parent, and below a zero width, are both refused. The checks after them show that a
    // failed create leaves no count and no registered class.
    EXPECT_FALSE(window.create(nullptr, kWidth, kHeight, &client));
    EXPECT_FALSE(window.create(host.handle, 0, kHeight, &client));
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(Win32Window::openWindowCount(), 0);
    EXPECT_FALSE(classRegistered());
}

TEST_F(Win32EditorWindow, PresentedAndPaintedPixelsReachTheScreen) {
    ASSERT_TRUE(window.create(host.handle, kWidth, kHeight, &client));
    // Pumping delivers the first WM_PAINT that a new visible window receives.
    HostWindow::pumpMessages();
    EXPECT_GE(client.paints, 1) << "a new visible window is painted";
    EXPECT_EQ(orvtest::firstDifference(orvtest::windowPixels(window.handle(), kWidth, kHeight), client.pattern), -1);

    // A part presented alone changes only that part.
    std::vector<std::uint32_t> white(client.pattern.size(), 0xFFFFFF);
    // Presents the rectangle at x 10, y 5, 20 wide and 7 high, so columns 10 to 29 and rows 5 to
    // 11 turn white and the rest keeps the pattern.
    window.present(white.data(), kWidth, 10, 5, 20, 7);
    const auto shown = orvtest::windowPixels(window.handle(), kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 5 && y < 12;
            ASSERT_EQ(shown[y * kWidth + x], inside ? 0xFFFFFFu : client.pattern[y * kWidth + x]) << x << "," << y;
        }

    const int paintsBefore = client.paints;
    // UpdateWindow sends WM_PAINT straight to the window, so the paint count rises by exactly one
    // without pumping messages.
    InvalidateRect(window.handle(), nullptr, TRUE);
    UpdateWindow(window.handle());
    EXPECT_EQ(client.paints, paintsBefore + 1);
    EXPECT_EQ(orvtest::firstDifference(orvtest::windowPixels(window.handle(), kWidth, kHeight), client.pattern), -1);
}

TEST_F(Win32EditorWindow, PressIsTrackedWithCaptureUntilTheLoopTakesTheRelease) {
    ASSERT_TRUE(window.create(host.handle, kWidth, kHeight, &client));
    HostWindow::pumpMessages();
    HWND child = window.handle();
    // All four messages are posted before any pumping, so the three after the press are still
    // queued when the press handler's loop takes them. MK_CONTROL becomes the control flag.
    PostMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(5, 6));
    // As a signed 16-bit value 0xFFFD is -3, a point left of the window, which is expected to
    // become 0.
    PostMessageA(child, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0xFFFD, 8));  // left of the window
    // As a signed 16-bit value, 0x9000 is negative, so this y is expected to become 0. The right
    // button does not end the press and is seen as a move.
    PostMessageA(child, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(12, 0x9000));
    PostMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(7, 9));
    HostWindow::pumpMessages();

    EXPECT_EQ(client.pressed.kind, MouseEvent::Kind::ButtonDown);
    EXPECT_EQ(client.pressed.x, 5);
    EXPECT_EQ(client.pressed.y, 6);
    EXPECT_TRUE(client.pressed.control);
    EXPECT_FALSE(client.pressed.shift);
    EXPECT_TRUE(client.captureHeld);
    // The capture taken for the press must be given up once the loop ends.
    EXPECT_NE(GetCapture(), child) << "released after the press";
    ASSERT_EQ(client.tracked.size(), 3u);
    EXPECT_EQ(client.tracked[0].kind, MouseEvent::Kind::Move);
    EXPECT_EQ(client.tracked[0].x, 0) << "a position left of the window counts as 0";
    EXPECT_EQ(client.tracked[0].y, 8);
    EXPECT_EQ(client.tracked[1].kind, MouseEvent::Kind::Move) << "only the left button ends the press";
    EXPECT_EQ(client.tracked[1].y, 0);
    EXPECT_EQ(client.tracked[2].kind, MouseEvent::Kind::ButtonUp);
    EXPECT_EQ(client.tracked[2].x, 7);
    // The release taken inside the loop is not delivered a second time to windowButtonUp.
    EXPECT_EQ(client.releases, 0) << "the loop took the release";

    // With no press under way, a release reaches windowButtonUp.
    PostMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    HostWindow::pumpMessages();
    EXPECT_EQ(client.releases, 1);
}

TEST_F(Win32EditorWindow, CursorOverTheWindowIsTheArrow) {
    ASSERT_TRUE(window.create(host.handle, kWidth, kHeight, &client));
    // A different system cursor is set first, so the check below shows that WM_SETCURSOR replaced
    // it.
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
    SendMessageA(window.handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window.handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
}

TEST(Win32MouseMessages, OnlyTheMouseRangeUpToDoubleClicksIsTaken) {
    MouseEvent event;
    // 0x7FFF is the largest positive 16-bit value and passes through unchanged.
    EXPECT_TRUE(Win32Window::toMouseEvent(WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(0x7FFF, 3), event));
    EXPECT_EQ(event.x, 0x7FFF);
    EXPECT_TRUE(event.shift);
    // 0x209 is the last message below the wheel's 0x20A, so it is still accepted. 0x8000 and
    // 0xFFFF are negative as signed 16-bit values (-32768 and -1), so both coordinates become 0.
    EXPECT_TRUE(Win32Window::toMouseEvent(0x209, 0, MAKELPARAM(0x8000, 0xFFFF), event));
    EXPECT_EQ(event.x, 0);
    EXPECT_EQ(event.y, 0);
    EXPECT_FALSE(Win32Window::toMouseEvent(0x20A, 0, 0, event)) << "the wheel";
    EXPECT_FALSE(Win32Window::toMouseEvent(WM_KEYDOWN, 0, 0, event));
}

}  // namespace
