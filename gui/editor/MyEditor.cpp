/*
 * Runs a panel's editor window. The constructor loads the pictures and takes the panel size from
 * the background. open creates a native window through the installed factory at the chosen scale,
 * plus a framebuffer surface at panel size. All drawing goes to current, which points at the
 * framebuffer, or at a temporary surface during drawInto. flushToScreen presents the framebuffer,
 * magnified when the scale is above 1. A press sets the modifier code and panel coordinates, then
 * calls mouseDown, whose tracking loops poll isButtonStillDown.
 */
#include "gui/editor/MyEditor.h"

#include <cstdio>
#include <cstring>

#include "gui/draw/Blit.h"
#include "gui/editor/Pictures.h"
#include "gui/font/PanelFont.h"
#include "platform/editor_scale.h"
#include "platform/tick.h"
#include "presets/ValueKinds.h"

namespace orv {

namespace {

// Used by open; passing null to setEditorWindowFactory restores the native factory.
WindowFactory gWindowFactory = &platform::makeNativeWindow;
// Raised by each open that creates a window and lowered by each close that destroys one.
int gOpenEditors = 0;

// The least gap between two presents that are not forced.
constexpr std::uint32_t kPresentIntervalMs = 10;

}  // namespace

void setEditorWindowFactory(WindowFactory factory) {
    gWindowFactory = factory ? factory : &platform::makeNativeWindow;
}

int openEditorCount() {
    return gOpenEditors;
}

MyEditor::MyEditor(AudioEffect* owner, const char* className) : AEffEditor(owner) {
    std::snprintf(windowClassName, sizeof windowClassName, "%s", className ? className : "");
    if (effect) effect->setEditor(this);
    backgroundBitmap = loadPicture(kBackgroundBitmap);
    backgroundRect = bitmapRect(backgroundBitmap.get());
    width = backgroundRect.right;
    height = backgroundRect.bottom;
    // The untouched copy of the panel is made only when the background picture loaded.
    if (backgroundBitmap) background = std::make_unique<Surface>(*backgroundBitmap);
    buttonUp = loadPicture(kButtonUpBitmap);
    buttonDown = loadPicture(kButtonDownBitmap);
    panelFont = makePanelFont();
}

MyEditor::~MyEditor() {
    close();
}

EditorSize MyEditor::editorSize() {
    // While closed, the scale is chosen afresh on each call, so getRect reports what the next open
    // will pick.
    if (!window) scale = platform::chooseEditorScale(nullptr);
    return EditorSize{scale, width * scale, height * scale};
}

vst2::intptr MyEditor::getRect(vst2::ERect** rect) {
    if (!rect) return 0;
    const EditorSize size = editorSize();
    reportedRect.top = 0;
    reportedRect.left = 0;
    reportedRect.bottom = static_cast<std::int16_t>(size.height);
    reportedRect.right = static_cast<std::int16_t>(size.width);
    *rect = &reportedRect;
    return 1;
}

vst2::intptr MyEditor::open(void* parentWindow) {
    // Some hosts open twice without closing in between: start afresh.
    close();
    if (width <= 0 || height <= 0) return 0;
    const int chosen = platform::chooseEditorScale(parentWindow);
    window = gWindowFactory();
    if (window) window->setName(windowClassName);
    // On failure the window is dropped and nothing is counted, so the editor stays closed.
    if (!window || !window->create(parentWindow, width * chosen, height * chosen, this)) {
        window.reset();
        return 0;
    }
    // The screen of the host's window may want another scale than the one reported
    // before opening: the host's frame follows when it can.
    const bool sizeChanged = reportedRect.right != 0 && (reportedRect.right != width * chosen ||
                                                         reportedRect.bottom != height * chosen);
    takeScale(chosen);
    if (sizeChanged) askHostToResize(width * chosen, height * chosen);
    // Without a parent, this object stands in, so isOpen still turns true.
    systemWindow = parentWindow ? parentWindow : this;
    ++gOpenEditors;
    framebuffer = std::make_unique<Surface>(width, height);
    // Transparent mode keeps panel text from filling boxes behind it.
    framebuffer->setBackgroundMode(BackgroundMode::Transparent);
    current = framebuffer.get();
    drawAll(nullptr);
    flushToScreen(true);
    return 1;
}

void MyEditor::close() {
    if (!window) return;
    // Clearing the parent first stops all drawing.
    systemWindow = nullptr;
    window->destroy();
    window.reset();
    framebuffer.reset();
    magnified.clear();
    magnified.shrink_to_fit();
    current = nullptr;
    --gOpenEditors;
}

void MyEditor::takeScale(int newScale) {
    scale = newScale;
    // For a 400x300 panel at scale 2 this is 480000 pixels. At scale 1 it stays empty, because the
    // framebuffer is presented directly.
    magnified.assign(scale > 1 ? static_cast<std::size_t>(width) * height * scale * scale : 0, 0u);
    reportedRect.bottom = static_cast<std::int16_t>(height * scale);
    reportedRect.right = static_cast<std::int16_t>(width * scale);
}

bool MyEditor::askHostToResize(int w, int h) {
    if (resizeRequest) return resizeRequest(resizeContext, w, h);
    return effect && effect->sizeWindow(w, h);
}

bool MyEditor::chooseScale(int newScale) {
    if (newScale < 1 || newScale > platform::kLargestEditorScale) return false;
    // Saving may fail (no home folder, a read-only disk): the choice then lasts as long
    // as this window.
    platform::saveEditorScale(newScale);
    if (!window || !framebuffer) return false;
    if (newScale == scale) return true;
    const int w = width * newScale, h = height * newScale;
    // The host is asked first; if it or the window refuses, the scale and buffers stay as they
    // were.
    if (!askHostToResize(w, h) || !window->resize(w, h)) return false;
    takeScale(newScale);
    current = framebuffer.get();
    drawAll(nullptr);
    flushToScreen(true);
    return true;
}

void MyEditor::idle() {
    // During a press the tracking loop takes the window's events itself through isButtonStillDown.
    if (window && !handlingPress) window->dispatchEvents();
    if (!window) return;  // the events may have closed us
    AEffEditor::idle();
    // A tracking loop idles on every pass without movement: show its drawing at the
    // presenting rate, not on every pass.
    flushToScreen(!handlingPress);
}

vst2::int32 MyEditor::drawInto(std::uint32_t* pixels, vst2::int32 w, vst2::int32 h) {
    // The panel's size, or that size at one of the editor's scales.
    if (!pixels || width <= 0 || height <= 0 || w % width != 0 || w / width != h / height || h % height != 0)
        return 0;
    const int factor = w / width;
    if (factor < 1 || factor > platform::kLargestEditorScale) return 0;
    Surface offscreen(width, height);
    offscreen.setBackgroundMode(BackgroundMode::Transparent);
    Surface* previousContext = current;
    void* previousWindow = systemWindow;
    // Drawing is skipped while closed; pretend to be open for this one picture.
    if (!systemWindow) systemWindow = this;
    current = &offscreen;
    drawingOnRequest = true;
    drawAll(nullptr);
    drawingOnRequest = false;
    // Both are restored so later drawing goes back to the window, and a closed editor stays
    // closed.
    current = previousContext;
    systemWindow = previousWindow;
    if (factor == 1)
        std::memcpy(pixels, offscreen.pixels().data(), offscreen.pixels().size() * sizeof(std::uint32_t));
    else
        platform::magnifyPixels(offscreen.pixels().data(), width, width, height, factor, pixels);
    return 1;
}

void MyEditor::flushToScreen(bool force) {
    if (!window || !framebuffer) return;
    const std::uint32_t now = platform::tickCount();
    // The unsigned difference stays right across a wrap of the tick count: last 0xFFFFFFFA and now
    // 4 give 10.
    if (!force && now - lastPresentTick < kPresentIntervalMs) return;
    lastPresentTick = now;
    if (scale == 1) {
        window->present(framebuffer->pixels().data(), width, 0, 0, width, height);
        return;
    }
    platform::magnifyPixels(framebuffer->pixels().data(), width, width, height, scale, magnified.data());
    window->present(magnified.data(), width * scale, 0, 0, width * scale, height * scale);
}

void MyEditor::windowPaint() {
    if (!framebuffer) return;
    current = framebuffer.get();
    current->setBackgroundMode(BackgroundMode::Transparent);
    drawAll(nullptr);
    flushToScreen(true);
}

void MyEditor::windowButtonDown(const platform::MouseEvent& event) {
    if (!framebuffer) return;
    current = framebuffer.get();
    // Shift with Ctrl is tested first; otherwise the Ctrl-only branch would take it.
    if (event.shift && event.control)
        modifierCode = kShiftControlHeld;
    else if (event.control)
        modifierCode = kControlHeld;
    else if (event.shift)
        modifierCode = kShiftHeld;
    else
        modifierCode = 0;
    setModifierCode(modifierCode);
    // Set before mouseDown so its tracking loops see the button held; windowButtonUp clears it.
    buttonIsDown = 1;
    setMousePosition(event.x, event.y);
    // Makes idle leave the window's events alone until mouseDown returns.
    handlingPress = true;
    mouseDown(mouseX, mouseY);
    handlingPress = false;
    flushToScreen(true);
}

void MyEditor::useWindowContext() {
    if (framebuffer) current = framebuffer.get();
}

bool MyEditor::updateIfDue(std::uint32_t& since) {
    const std::uint32_t now = platform::tickCount();
    // More than 2 ticks must pass, measured with wrap-safe unsigned subtraction.
    if (now - since <= 2) return false;
    since = now;
    update();
    return true;
}

void MyEditor::windowButtonUp(const platform::MouseEvent&) {
    if (framebuffer) current = framebuffer.get();
    buttonIsDown = 0;
}

void MyEditor::setMousePosition(int x, int y) {
    // Window pixels back to panel pixels; left of or above the window counts as 0.
    mouseX = x < 0 ? 0 : x / scale;
    mouseY = y < 0 ? 0 : y / scale;
}

bool MyEditor::isButtonStillDown() {
    if (!window) return false;
    flushToScreen(false);
    platform::MouseEvent event;
    // A queued event wins, and only a ButtonUp event ends the loop.
    if (window->takeMouseEvent(event)) {
        setMousePosition(event.x, event.y);
        return event.kind != platform::MouseEvent::Kind::ButtonUp;
    }
    // With no event queued, the button counts as held until windowButtonUp has cleared the flag.
    if (buttonIsDown) return true;
    // The release was already seen: one refresh pass runs before the loop is told it ended.
    idle();
    return false;
}

void MyEditor::getMousePosition(Point* point) {
    if (!point) return;
    point->x = mouseX;
    point->y = mouseY;
}

void MyEditor::drawAll(const Rect*) {
    if (!isOpen() || !current) return;
    // The whole background is copied over current first, erasing everything drawn before; the
    // buttons go on top.
    copyArea(current, background.get(), backgroundRect, Point{0, 0}, RasterOp::SrcCopy);
    drawFileButtons();
}

}  // namespace orv
