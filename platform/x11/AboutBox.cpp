// The picture box on X11: a fixed-size top-level window in the middle of the screen,
// on a display connection of its own, that shows one picture until the user closes it
// with a plain left click, Escape, Return or the window manager's close button. Asked
// for, a row under the picture offers the editor scales; pressing one closes the box too.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/dialogs.h"

namespace orv::platform {

namespace {

// Finds the lowest set bit of the mask (shift) and the run of set bits above it (bits), scales the
// 8-bit value to that width and shifts it into place. Example: a green mask of 0x07E0 gives shift
// 5 and bits 6, so 0xFF becomes 0xFF >> 2 = 0x3F, then 0x3F << 5 = 0x7E0. A zero mask returns 0 at
// once, which also keeps the first loop from running without end.
unsigned long intoMask(unsigned value, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while (shift + bits < static_cast<int>(sizeof mask * 8) && ((mask >> (shift + bits)) & 1)) ++bits;
    // Wider channels shift up (10 bits turn 0xFF into 0x3FC); narrower ones drop their low bits.
    const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

// The picture in the screen's pixel format; null when the visual is not true-colour.
XImage* makeImage(Display* display, Visual* visual, int depth, const std::uint32_t* pixels, int width, int height) {
    // Only these visual classes carry the red, green and blue masks read below; any other class
    // yields null, and systemPictureBox then returns 0.
    if (visual->c_class != TrueColor && visual->c_class != DirectColor) return nullptr;
    // A null data pointer and a row length of 0 let Xlib work out bytes_per_line with 32-bit
    // padding; the buffer is allocated next with calloc, since XDestroyImage releases it with
    // free.
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image) return nullptr;
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line),
                                                 static_cast<std::size_t>(height)));
    if (!image->data) {
        XDestroyImage(image);
        return nullptr;
    }
    // The source is read with a row stride equal to width, so the pixels must be packed as width *
    // height words of 0x00RRGGBB.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
            XPutPixel(image, x, y,
                      intoMask((p >> 16) & 0xFF, visual->red_mask) | intoMask((p >> 8) & 0xFF, visual->green_mask) |
                          intoMask(p & 0xFF, visual->blue_mask));
        }
    return image;
}

// Equal minimum, maximum and current sizes ask the window manager for a box that cannot be
// resized, and PPosition asks it to keep the centred spot the caller chose. The window is then
// typed as a dialog and put in the modal state, each property holding one 32-bit atom.
void markAsDialog(Display* display, Window window, int width, int height) {
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize | PSize | PPosition;
    hints.width = hints.min_width = hints.max_width = width;
    hints.height = hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display, window, &hints);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog),
                    1);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&modal),
                    1);
}

bool closesTheBox(Display* display, const XEvent& event, Atom deleteWindow) {
    switch (event.type) {
    case ButtonPress:
        // A plain left click: no modifier key and no other button held.
        return event.xbutton.button == Button1 &&
               (event.xbutton.state & (ShiftMask | ControlMask | Button2Mask | Button3Mask)) == 0;
    case KeyPress: {
        // The copy is needed because XLookupKeysym takes a non-const event; index 0 reads the
        // key's first keysym, whatever modifiers are held.
        XKeyEvent key = event.xkey;
        const KeySym sym = XLookupKeysym(&key, 0);
        return sym == XK_Escape || sym == XK_Return || sym == XK_KP_Enter;
    }
    // The window manager's close button, which sends this only because systemPictureBox registers
    // WM_DELETE_WINDOW through XSetWMProtocols.
    case ClientMessage:
        return static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow;
    default:
        (void)display;
        return false;
    }
}

// The row of editor-scale buttons under the picture: a caption, then 1x, 2x and 3x at
// the right, the one in effect drawn filled.
class ScaleRow {
public:
    static constexpr int kHeight = 28;
    static constexpr int kLeastWidth = 220;

    // The three buttons and their two gaps end 8 pixels from the right edge. Example: width 220
    // gives 220 - 8 - 108 - 16 = 88, so buttons start at 88, 132 and 176, the last ending at 212.
    ScaleRow(int top, int width) : top_(top), firstButton_(width - 8 - 3 * kButtonWidth - 2 * kGap) {}

    // The scale whose button lies under x, y; 0 when none does.
    int buttonAt(int x, int y) const {
        // kMargin is (28 - 20) / 2 = 4, so only rows top_ + 4 up to top_ + 23 can hit a button.
        if (y < top_ + kMargin || y >= top_ + kMargin + kButtonHeight) return 0;
        for (int scale = 1; scale <= 3; ++scale) {
            const int left = buttonLeft(scale);
            if (x >= left && x < left + kButtonWidth) return scale;
        }
        return 0;
    }

    // Clears the row to black, then draws the caption and the buttons in white. A chosen value
    // outside 1..3 leaves every button outlined.
    void draw(Display* display, Window window, GC gc, int width, int chosen) const {
        const int screen = DefaultScreen(display);
        const unsigned long black = BlackPixel(display, screen), white = WhitePixel(display, screen);
        XSetForeground(display, gc, black);
        XFillRectangle(display, window, gc, 0, top_, static_cast<unsigned>(width), kHeight);
        // Metrics of the GC's font, released with XFreeFontInfo at the end; without them the
        // baseline and label width fall back to 4 and 12 pixels.
        XFontStruct* font = XQueryFont(display, XGContextFromGC(gc));
        // Centres the text vertically: the middle of the button plus half of (ascent - descent).
        const int baseline = top_ + kMargin + kButtonHeight / 2 + (font ? (font->ascent - font->descent) / 2 : 4);
        XSetForeground(display, gc, white);
        drawText(display, window, gc, "panel size", 8, baseline);
        for (int scale = 1; scale <= 3; ++scale) {
            const int left = buttonLeft(scale);
            const char label[3] = {static_cast<char>('0' + scale), 'x', '\0'};
            XSetForeground(display, gc, white);
            // XDrawRectangle covers one pixel more than its size in each direction, hence the
            // outline is drawn at size minus one to match the filled button.
            if (scale == chosen)
                XFillRectangle(display, window, gc, left, top_ + kMargin, kButtonWidth, kButtonHeight);
            else
                XDrawRectangle(display, window, gc, left, top_ + kMargin, kButtonWidth - 1, kButtonHeight - 1);
            // The chosen button is filled white, so its label is drawn black.
            XSetForeground(display, gc, scale == chosen ? black : white);
            const int textWidth = font ? XTextWidth(font, label, 2) : 12;
            drawText(display, window, gc, label, left + (kButtonWidth - textWidth) / 2, baseline);
        }
        if (font) XFreeFontInfo(nullptr, font, 1);
    }

private:
    static constexpr int kButtonWidth = 36;
    static constexpr int kButtonHeight = 20;
    static constexpr int kGap = 8;
    static constexpr int kMargin = (kHeight - kButtonHeight) / 2;

    int buttonLeft(int scale) const { return firstButton_ + (scale - 1) * (kButtonWidth + kGap); }
    static void drawText(Display* display, Window window, GC gc, const char* text, int x, int y) {
        XDrawString(display, window, gc, x, y, text, static_cast<int>(std::strlen(text)));
    }

    int top_;
    int firstButton_;
};

}  // namespace

// Returns 0 when nothing was shown (no pixels, a non-positive size, no display or a visual that is
// not true-colour) and 1 once the box has closed. *scale changes only when a scale button is
// pressed; a null scale shows no row.
int systemPictureBox(NativeWindow*, const std::uint32_t* pixels, int width, int height, const char* title,
                     int* scale) {
    if (!pixels || width <= 0 || height <= 0) return 0;
    // A connection of its own: the loop below blocks in XNextEvent until the box closes, and it
    // sees only this connection's events.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    XImage* image = makeImage(display, visual, DefaultDepth(display, screen), pixels, width, height);
    if (!image) {
        XCloseDisplay(display);
        return 0;
    }
    // The scale row widens a narrow picture's box to its own least width.
    const int boxWidth = scale && width < ScaleRow::kLeastWidth ? ScaleRow::kLeastWidth : width;
    const int boxHeight = scale ? height + ScaleRow::kHeight : height;
    const ScaleRow row(height, boxWidth);
    // A box larger than the screen gives a negative offset, which is clamped to 0 below.
    const int x = (DisplayWidth(display, screen) - boxWidth) / 2;
    const int y = (DisplayHeight(display, screen) - boxHeight) / 2;
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x > 0 ? x : 0, y > 0 ? y : 0,
                                              static_cast<unsigned>(boxWidth), static_cast<unsigned>(boxHeight), 0, 0,
                                              BlackPixel(display, screen));
    XStoreName(display, window, title && *title ? title : "orv");
    markAsDialog(display, window, boxWidth, boxHeight);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    // StructureNotifyMask brings DestroyNotify when the window is destroyed from outside the loop.
    XSelectInput(display, window, ExposureMask | ButtonPressMask | KeyPressMask | StructureNotifyMask);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XMapRaised(display, window);

    bool destroyed = false;
    bool focused = false;
    for (bool open = true; open;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != window) continue;
        if (event.type == Expose) {
            const XExposeEvent& area = event.xexpose;
            // Only the part of the exposed area that lies inside the picture is copied. Example:
            // an expose at x 150, width 70, on a 160-wide picture copies 10 columns; the rest is
            // background or the scale row.
            if (area.x < width && area.y < height)
                XPutImage(display, window, gc, image, area.x, area.y, area.x, area.y,
                          static_cast<unsigned>(area.x + area.width > width ? width - area.x : area.width),
                          static_cast<unsigned>(area.y + area.height > height ? height - area.y : area.height));
            // count 0 marks the last expose of a series, so the row is drawn once per series.
            if (scale && area.count == 0) row.draw(display, window, gc, boxWidth, *scale);
            // Keys go to the box while it is up. Only a window that is viewable may take the
            // focus, and an exposed one is: asking earlier could raise an X error.
            if (!focused) XSetInputFocus(display, window, RevertToParent, CurrentTime);
            focused = true;
        } else if (event.type == DestroyNotify) {
            // The window is already gone, so it is not destroyed again during cleanup.
            destroyed = true;
            open = false;
        } else if (const int picked = scale && event.type == ButtonPress && closesTheBox(display, event, deleteWindow)
                                          ? row.buttonAt(event.xbutton.x, event.xbutton.y)
                                          : 0) {
            *scale = picked;
            // Reached when a plain left click lands on a scale button: the scale is stored and the
            // box closes. A plain click elsewhere falls through to the next branch and closes the
            // box without touching the scale.
            open = false;
        } else if (closesTheBox(display, event, deleteWindow)) {
            open = false;
        }
    }
    // XDestroyImage also frees the pixel buffer that makeImage allocated with calloc.
    XFreeGC(display, gc);
    XDestroyImage(image);
    if (!destroyed) XDestroyWindow(display, window);
    XCloseDisplay(display);
    // 1 whether or not a scale was picked.
    return 1;
}

}  // namespace orv::platform
