// orvfx edit as a user runs it: a window of its own showing the panel (at the scale
// asked for), closed by the window manager's close request; and snapshots at a scale.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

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

// Runs orvfx edit on the stereo Kamora with `scale` ("--scale N" or nothing), checks the
// editor's size inside its window, then closes the window.
void editShowsThePanelUntilTheWindowIsClosed(const char* scale, int width, int height) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string plugin = std::string(ORV_PLUGIN_DIR) + "/KamoraStereo.so";
    char* argv[] = {const_cast<char*>(ORVFX_PATH), const_cast<char*>("edit"), const_cast<char*>(plugin.c_str()),
                    nullptr, nullptr, nullptr};
    if (*scale) {
        argv[3] = const_cast<char*>("--scale");
        argv[4] = const_cast<char*>(scale);
    }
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
    EXPECT_EQ(attributes.width, width);
    EXPECT_EQ(attributes.height, height);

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

TEST(OrvfxEdit, ShowsThePanelUntilTheWindowIsClosed) {
    editShowsThePanelUntilTheWindowIsClosed("", 573, 231);
}

TEST(OrvfxEdit, ShowsThePanelAtTheScaleAskedFor) {
    editShowsThePanelUntilTheWindowIsClosed("2", 2 * 573, 2 * 231);
}

// The size a PNG file declares (its header chunk), or 0 x 0.
std::pair<unsigned, unsigned> pngSize(const std::string& path) {
    unsigned char header[24] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {0, 0};
    const std::size_t read = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (read != sizeof header || std::memcmp(header + 12, "IHDR", 4) != 0) return {0, 0};
    const auto word = [&](int at) {
        return (unsigned{header[at]} << 24) | (unsigned{header[at + 1]} << 16) | (unsigned{header[at + 2]} << 8) |
               header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(OrvfxSnapshot, DrawsThePanelAtTheScaleAskedForAndRefusesOthers) {
    const std::string plugin = std::string(ORV_PLUGIN_DIR) + "/KamoraStereo.so";
    const std::string out = "/tmp/orvfx-scale-" + std::to_string(getpid()) + ".png";
    for (const auto& [scale, size] : {std::pair{"", 1u}, std::pair{" --scale 1", 1u}, std::pair{" --scale 3", 3u}}) {
        const std::string command = std::string(ORVFX_PATH) + " snapshot " + plugin + " " + out + scale;
        // The environment of the user does not change a snapshot's size; --scale does.
        ASSERT_EQ(setenv("ORV_UI_SCALE", "2", 1), 0);
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(pngSize(out), std::make_pair(573 * size, 231 * size)) << command;
        std::remove(out.c_str());
    }
    for (const char* refused : {" --scale 4", " --scale 0", " --scale 1.5", " --scale x"}) {
        const std::string command = std::string(ORVFX_PATH) + " snapshot " + plugin + " " + out + refused + " 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << command;
        EXPECT_EQ(pngSize(out), std::make_pair(0u, 0u));
    }
    unsetenv("ORV_UI_SCALE");
}

}  // namespace
