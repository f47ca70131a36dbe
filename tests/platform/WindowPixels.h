// Compares what an X window shows with a panel drawn without a window.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvtest {

// Pixels of `window` unlike the `width` x `height` panel `expected` shown at `scale`
// (each panel pixel a scale x scale block); -1 when the window cannot be read.
inline int differingPixels(Display* display, Window window, const std::vector<std::uint32_t>& expected, int width,
                           int height, int scale = 1) {
    XImage* shot = XGetImage(display, window, 0, 0, width * scale, height * scale, AllPlanes, ZPixmap);
    if (!shot) return -1;
    int wrong = 0;
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            wrong += (XGetPixel(shot, x, y) & 0xFFFFFF) != expected[static_cast<std::size_t>(y / scale) * width + x / scale];
    XDestroyImage(shot);
    return wrong;
}

}  // namespace orvtest
