// orvfx edit as a user runs it: a window of its own showing the panel, closed by the
// window manager's close request.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

// Last: the X11 headers define macros that clash with the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// The top-level window called `title`, or 0.
Window findWindow(Display* display, const char* title) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (!std::strcmp(name, title)) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// Polls of at least 10 ms each: a minute for orvfx to open or close its window, a limit
// that only stops a test that would hang (a loaded machine takes a few seconds).
constexpr int kPolls = 6000;

TEST(OrvfxEdit, ShowsThePanelUntilTheWindowIsClosed) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string plugin = std::string(ORV_PLUGIN_DIR) + "/KamoraStereo.so";
    char* argv[] = {const_cast<char*>(ORVFX_PATH), const_cast<char*>("edit"), const_cast<char*>(plugin.c_str()),
                    nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, ORVFX_PATH, nullptr, nullptr, argv, environ), 0);

    Window window = 0;
    for (int i = 0; i < kPolls && !window; ++i) {
        usleep(10000);
        window = findWindow(display, "Kamora Filter Stereo");
    }
    ASSERT_NE(window, 0u) << "orvfx opened no window named after the effect";
    // The editor sits inside it at the panel's size.
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    for (int i = 0; i < kPolls && count == 0; ++i) {
        usleep(10000);
        if (children) XFree(children);
        children = nullptr;
        XQueryTree(display, window, &root, &parent, &children, &count);
    }
    ASSERT_EQ(count, 1u);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, children[0], &attributes);
    XFree(children);
    EXPECT_EQ(attributes.width, 573);
    EXPECT_EQ(attributes.height, 231);

    // What a window manager sends when the user closes the window.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
    int status = -1;
    pid_t done = 0;
    for (int i = 0; i < kPolls && done == 0; ++i) {
        usleep(10000);
        done = waitpid(child, &status, WNOHANG);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "orvfx edit did not end when its window was closed";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    XCloseDisplay(display);
}

}  // namespace
