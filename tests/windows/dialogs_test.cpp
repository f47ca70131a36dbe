// The Windows dialogs: the description handed to the common file dialogs, the real save
// and open dialogs answered by a scripted user, and the about box (this program carries
// dialog 109 and picture 106 as a plug-in does).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/dialogs.h"
#include "platform/win32/FileDialog.h"
#include "platform/win32/Win32Window.h"
#include "tests/windows/HostWindow.h"

using namespace orv::platform;
using orvtest::HostWindow;

namespace {

// An editor window to own the dialogs.
class OwnerWindow : public testing::Test, public WindowClient {
protected:
    // The editor is created on the host window at 40 by 30, and it owns every dialog below.
    void SetUp() override { ASSERT_TRUE(editor.create(host.handle, 40, 30, this)); }
    // Drops the describing chooser so that later tests reach the real dialogs again.
    void TearDown() override { setFileChooser(nullptr); }
    void windowPaint() override {}
    void windowButtonDown(const MouseEvent&) override {}
    void windowButtonUp(const MouseEvent&) override {}
    HostWindow host;
    Win32Window editor;
};

// describeOnly is a plain function pointer with no context, so what it builds is kept in these
// globals for the test to inspect; lpstrFile points into gDescribedFile.
OPENFILENAMEA gDescribed;
char gDescribedFile[kFilePathSize];

// Builds the description the real chooser would use, then reports that nothing was chosen, so no
// dialog opens.
bool describeOnly(FileDialogRequest& request, char*, std::size_t) {
    gDescribed = win32::describeFileDialog(request, win32::ownerWindow(request.owner), gDescribedFile,
                                           sizeof gDescribedFile);
    return false;
}

TEST_F(OwnerWindow, FileDialogIsDescribedWithTheFilterNameTitleFlagsAndExtension) {
    setFileChooser(&describeOnly);
    char path[kFilePathSize] = "old";
    std::int32_t custom = 41;
    // The last argument 1 asks for a save dialog, which the overwrite prompt in Flags reflects.
    // describeOnly returns false, so chooseFile answers 0.
    EXPECT_EQ(chooseFile(&editor, path, &custom, 1), 0);
    EXPECT_EQ(gDescribed.lStructSize, sizeof(OPENFILENAMEA));
    EXPECT_EQ(gDescribed.hwndOwner, editor.handle());
    EXPECT_EQ(gDescribed.hInstance, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(editor.handle(), GWLP_HINSTANCE)));
    const char filter[] = "OrvTools Files\0 *.orv\0 All Files\0 *.*\0";  // and the literal's closing zero
    ASSERT_NE(gDescribed.lpstrFilter, nullptr);
    // Comparing sizeof filter bytes therefore also checks the zero that ends the whole list.
    EXPECT_EQ(std::memcmp(gDescribed.lpstrFilter, filter, sizeof filter), 0);
    EXPECT_EQ(gDescribed.nFilterIndex, 1u);
    EXPECT_EQ(gDescribed.lpstrCustomFilter, nullptr);
    EXPECT_EQ(gDescribed.lpstrFile, gDescribedFile);
    // The file buffer is seeded with the pattern, not with the old path.
    EXPECT_STREQ(gDescribedFile, "*.orv");
    EXPECT_EQ(gDescribed.nMaxFile, 256u);
    EXPECT_EQ(gDescribed.lpstrInitialDir, nullptr);
    EXPECT_STREQ(gDescribed.lpstrTitle, "orv");
    EXPECT_EQ(gDescribed.Flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY));
    EXPECT_STREQ(gDescribed.lpstrDefExt, "orv");
    // The custom value passed to chooseFile travels as lCustData.
    EXPECT_EQ(gDescribed.lCustData, 41);
    EXPECT_EQ(gDescribed.lpfnHook, nullptr);
    EXPECT_EQ(gDescribed.lpTemplateName, nullptr);
    // Since nothing was chosen, both the path and the custom value are cleared.
    EXPECT_STREQ(path, "") << "nothing chosen";
    EXPECT_EQ(custom, 0);
}

// Plays the user of a dialog on another thread: waits for a window with the title, then
// runs `answer` on it; `found` tells whether it appeared.
class ScriptedUser {
public:
    // The thread starts inside the constructor and polls up to 3000 times at 20 ms, about a
    // minute. found is declared before thread_, so it is built before the thread can read it. The
    // destructor joins, so a test's block around chooseFile waits for the scripted answer to
    // finish.
    template <typename Answer>
    ScriptedUser(const char* title, Answer answer)
        : thread_([this, title, answer] {
              for (int i = 0; i < 3000 && !found; ++i) {
                  if (HWND dialog = FindWindowA(nullptr, title)) {
                      found = true;
                      // Answers once, 200 ms after the window appears, and then stops polling.
                      std::this_thread::sleep_for(std::chrono::milliseconds(200));
                      answer(dialog);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~ScriptedUser() { thread_.join(); }
    std::atomic<bool> found{false};

private:
    std::thread thread_;
};

std::string temporaryFolder() {
    char folder[MAX_PATH] = {};
    // GetTempPathA ends the folder with a backslash, so a file name can be appended directly.
    GetTempPathA(sizeof folder, folder);
    return folder;
}

TEST_F(OwnerWindow, SaveDialogAddsTheExtensionToATypedName) {
    // The process id keeps concurrent runs apart. The name is typed without an extension, which
    // the dialog must add.
    const std::string typed = temporaryFolder() + "orv_dialog_test_" + std::to_string(GetCurrentProcessId());
    char path[kFilePathSize] = {};
    std::int32_t custom = 7;
    int answer = -1;
    {
        ScriptedUser user("orv", [&typed](HWND dialog) {
            // The name field: the explorer dialog's combo box, or the older edit field.
            if (!SetDlgItemTextA(dialog, 0x47C, typed.c_str())) SetDlgItemTextA(dialog, 0x480, typed.c_str());
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        // chooseFile blocks in the modal dialog on this thread while the user thread types the
        // name and presses OK.
        answer = chooseFile(&editor, path, &custom, 1);
        EXPECT_TRUE(user.found) << "no dialog titled \"orv\" appeared";
    }
    EXPECT_EQ(answer, 1);
    EXPECT_STREQ(path, (typed + ".orv").c_str());
    EXPECT_EQ(custom, 7) << "the custom data comes back";
}

TEST_F(OwnerWindow, CancelledOpenDialogChoosesNothing) {
    char path[kFilePathSize] = "something";
    std::int32_t custom = 7;
    int answer = -1;
    {
        ScriptedUser user("orv", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
        // Passing 0 asks for the open dialog; cancelling it must clear the prefilled path and
        // custom value.
        answer = chooseFile(&editor, path, &custom, 0);
        EXPECT_TRUE(user.found);
    }
    EXPECT_EQ(answer, 0);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(custom, 0);
}

// Keeps the first visible dialog window of an enumeration. A named function: on x86 the
// callback must use the system's calling convention, which a lambda does not.
BOOL CALLBACK keepVisibleDialog(HWND w, LPARAM out) {
    char name[16] = {};
    GetClassNameA(w, name, sizeof name);
    // #32770 is the system class of dialog boxes, and returning FALSE stops the enumeration at the
    // first match.
    if (std::strcmp(name, "#32770") != 0 || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
}

// The about box has no title; it is the dialog owned by the host's window.
HWND aboutBoxOf(HWND ownerTop) {
    // Searches the top-level windows of the host's thread, the one running the modal loop, every
    // 20 ms up to 3000 times.
    for (int i = 0; i < 3000; ++i) {
        HWND found = nullptr;
        EnumThreadWindows(GetWindowThreadProcessId(ownerTop, nullptr), keepVisibleDialog,
                          reinterpret_cast<LPARAM>(&found));
        if (found) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

TEST_F(OwnerWindow, AboutBoxShowsPicture106AndClosesOnAPlainClickOnly) {
    std::atomic<bool> openAfterShiftClick{false};
    SIZE picture{0, 0};
    RECT item{};
    HWND seen = nullptr;
    // Reads the bitmap and client size of control 106, then sends a Shift click, waits 300 ms to
    // see whether the box is still up, and finally sends a plain click at the same point.
    std::thread user([&] {
        HWND box = aboutBoxOf(host.handle);
        seen = box;
        if (!box) return;
        HWND image = GetDlgItem(box, 106);
        if (HBITMAP bitmap = reinterpret_cast<HBITMAP>(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0))) {
            BITMAP info{};
            GetObjectA(bitmap, sizeof info, &info);
            picture = {info.bmWidth, info.bmHeight};
        }
        GetClientRect(image, &item);
        PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(30, 30));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        openAfterShiftClick = IsWindowVisible(box) != 0;
        PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    });
    const std::uint32_t unused = 0;
    // showPictureBox runs the box modally and returns after the plain click; seen, picture and
    // item are read only after the join.
    const int result = showPictureBox(&editor, &unused, 1, 1, "Kamora");
    user.join();
    ASSERT_NE(seen, nullptr) << "no dialog appeared";
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(openAfterShiftClick) << "a click with Shift held is no plain click";
    EXPECT_EQ(picture.cx, 410);
    EXPECT_EQ(picture.cy, 465);
    EXPECT_EQ(item.right, picture.cx) << "the picture at its real size";
    EXPECT_EQ(item.bottom, picture.cy);
    // The box is already destroyed when showPictureBox returns.
    EXPECT_FALSE(IsWindow(seen));
}

TEST_F(OwnerWindow, AboutBoxClosesOnEscapeAndEnter) {
    // Each command gets a fresh user thread and a fresh box, and both commands must close it with
    // result 1.
    for (WPARAM command : {WPARAM(IDCANCEL), WPARAM(IDOK)}) {
        std::thread user([&] {
            if (HWND box = aboutBoxOf(host.handle)) PostMessageA(box, WM_COMMAND, command, 0);
        });
        const std::uint32_t unused = 0;
        // The box must open with an empty title string too.
        EXPECT_EQ(showPictureBox(&editor, &unused, 1, 1, ""), 1) << command;
        user.join();
    }
}

}  // namespace
