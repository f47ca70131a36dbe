// The about box's row of editor scales on Windows: three buttons under picture 106, the
// one in effect as the default button; pressing one closes the box with that scale.
// Without the row the box keeps the size of dialog 109.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/dialogs.h"
#include "platform/win32/Win32Window.h"
#include "tests/windows/HostWindow.h"

using namespace orv::platform;
using orvtest::HostWindow;

namespace {

class ScaleRow : public testing::Test, public WindowClient {
protected:
    void SetUp() override { ASSERT_TRUE(editor.create(host.handle, 40, 30, this)); }
    void windowPaint() override {}
    void windowButtonDown(const MouseEvent&) override {}
    void windowButtonUp(const MouseEvent&) override {}
    HostWindow host;
    Win32Window editor;
};

BOOL CALLBACK rememberDialog(HWND window, LPARAM out) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(out) = window;
    return FALSE;
}

// The about box once it is up on the thread of `owner`, or null after about ten seconds.
HWND aboutBoxOf(HWND owner) {
    for (int i = 0; i < 500; ++i) {
        HWND found = nullptr;
        EnumThreadWindows(GetWindowThreadProcessId(owner, nullptr), &rememberDialog, reinterpret_cast<LPARAM>(&found));
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

// The box's height, and the caption and style of its scale buttons, seen by a user
// thread that then presses `press` (a control identifier) or closes the box.
struct BoxSeen {
    int height = 0;
    char labels[3][8] = {};
    bool isDefault[3] = {};
    bool found = false;
};

BoxSeen showAndPress(HWND owner, NativeWindow* editor, int* scale, int press) {
    BoxSeen seen;
    std::thread user([&] {
        HWND box = aboutBoxOf(owner);
        if (!box) return;
        seen.found = true;
        RECT frame{};
        GetWindowRect(box, &frame);
        seen.height = frame.bottom - frame.top;
        for (int i = 0; i < 3; ++i) {
            HWND button = GetDlgItem(box, 201 + i);
            if (!button) continue;
            GetWindowTextA(button, seen.labels[i], sizeof seen.labels[i]);
            seen.isDefault[i] = (GetWindowLongA(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
        }
        if (press)
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(press, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, press)));
        else
            PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    });
    const std::uint32_t unused = 0;
    EXPECT_EQ(showPictureBox(editor, &unused, 1, 1, "Kamora", scale), 1);
    user.join();
    return seen;
}

}  // namespace

TEST_F(ScaleRow, AButtonPicksItsScaleAndClosesTheBox) {
    const BoxSeen plain = showAndPress(host.handle, &editor, nullptr, 0);
    ASSERT_TRUE(plain.found);
    EXPECT_EQ(plain.labels[0][0], '\0') << "no row unless asked for";

    int scale = 2;
    const BoxSeen offered = showAndPress(host.handle, &editor, &scale, 203);
    ASSERT_TRUE(offered.found);
    EXPECT_STREQ(offered.labels[0], "1x");
    EXPECT_STREQ(offered.labels[1], "2x");
    EXPECT_STREQ(offered.labels[2], "3x");
    EXPECT_FALSE(offered.isDefault[0]);
    EXPECT_TRUE(offered.isDefault[1]) << "the scale in effect";
    EXPECT_GT(offered.height, plain.height) << "the row lies under the picture";
    EXPECT_EQ(scale, 3);

    const BoxSeen closed = showAndPress(host.handle, &editor, &scale, 0);
    ASSERT_TRUE(closed.found);
    EXPECT_EQ(scale, 3) << "closing otherwise picks nothing";
}
