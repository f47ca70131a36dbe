// The editor base of every panel: the background picture, the window inside the
// host's frame, the mouse model shared by all controls (modal tracking inside the
// button-down handler) and the refresh cycle from the effect to the screen.
// Threads: everything here runs on the host's UI thread, except postUpdate (any thread).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/AEffEditor.h"
#include "core/AudioEffect.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"
#include "platform/window.h"

namespace orv {

class Font;

// Resource numbers of the pictures every editor uses.
constexpr int kBackgroundBitmap = 115;
constexpr int kButtonDownBitmap = 112;
constexpr int kButtonUpBitmap = 113;
constexpr int kAboutBitmap = 106;

// Modifier codes of a mouse press: Shift and Ctrl, Ctrl alone, Shift alone.
constexpr char kShiftControlHeld = '8';
constexpr char kControlHeld = ':';
constexpr char kShiftHeld = '7';

// Makes the windows editors open; tests and tools install a headless one.
using WindowFactory = std::unique_ptr<platform::NativeWindow> (*)();
void setEditorWindowFactory(WindowFactory factory);

// Number of editors of this library that are open right now.
int openEditorCount();

// The editor's scale and the size of its window at that scale.
struct EditorSize {
    int scale = 1;
    int width = 0;
    int height = 0;
};

// Asks the host to give the editor's frame a new size; answers whether it did. The VST 2
// edition asks through audioMasterSizeWindow; other formats install their own.
using ResizeRequest = bool (*)(void* context, int width, int height);

class MyEditor : public AEffEditor, private platform::WindowClient {
public:
    // `windowClassName` is the plug-in's own name, under which its window is registered.
    MyEditor(AudioEffect* effect, const char* windowClassName = "");
    ~MyEditor() override;

    vst2::intptr getRect(vst2::ERect** rect) override;
    vst2::intptr open(void* parentWindow) override;
    void close() override;
    // Handles the window's events, then refreshes when a refresh was requested.
    void idle() override;
    vst2::int32 drawInto(std::uint32_t* pixels, vst2::int32 width, vst2::int32 height) override;

    // The save and load buttons, run from a press inside them: pressed face until the
    // release, then the file dialog only when the release is inside the button too.
    virtual void savePresetFile();
    virtual void loadPresetFile();
    // The about button: picture 106 in a modal box that a click or Escape closes.
    virtual void showAbout();
    virtual void setSaveButtonRect(const Rect& r) { saveRect = r; }
    virtual void setLoadButtonRect(const Rect& r) { loadRect = r; }
    virtual void setAboutButtonRect(const Rect& r) { aboutRect = r; }
    virtual void setSpareButtonRect(const Rect& r) { spareRect = r; }
    virtual void drawFileButtons();
    // The file buttons found no dialog to show; a panel with a status line says so there.
    virtual void showNoFileDialog() {}
    virtual void parameterChanged(std::int32_t /*index*/) {}
    virtual void formatValueText(std::int32_t /*index*/, char* text) { text[0] = '\0'; }
    virtual void presetCellAction(std::int32_t /*cell*/, std::int32_t /*mode*/) {}
    virtual void stepValueUp(std::int32_t /*index*/) {}
    virtual void stepValueDown(std::int32_t /*index*/) {}
    virtual void markPresetCell(std::int32_t /*cell*/, std::int32_t /*mode*/) {}
    virtual float getVu() { return 0.0f; }
    virtual std::int32_t getSuperPresetCell(std::int32_t /*cell*/) { return -1; }
    virtual void setSuperPresetCell(std::int32_t /*cell*/, std::int32_t /*value*/) {}
    virtual void redrawPresetBar() {}
    virtual void requestPresetBarRedraw() { presetBarRedrawRequested = 1; }
    virtual std::int32_t spareQuery() { return 0; }
    virtual void spareAction() {}
    virtual std::int32_t setControlState(std::int32_t /*index*/, std::int32_t /*active*/, std::int32_t /*state*/) {
        return 0;
    }
    virtual std::int32_t getControlState(std::int32_t /*index*/, std::int32_t* /*active*/, std::int32_t* /*state*/) {
        return 0;
    }
    // Hit-tests the panel's controls and runs the mouse handler of the one under x, y.
    virtual std::int32_t mouseDown(std::int32_t /*x*/, std::int32_t /*y*/) { return 1; }
    // [tracking loops] Takes the next mouse event; false once the button was released.
    virtual bool isButtonStillDown();
    virtual void getMousePosition(Point* point);
    virtual bool isControlHeld() { return modifierCode == kControlHeld; }
    virtual bool isShiftControlHeld() { return modifierCode == kShiftControlHeld; }
    virtual bool isShiftHeld() { return modifierCode == kShiftHeld; }
    // Full repaint: the background, then everything on it.
    virtual void drawAll(const Rect* rect);
    virtual void drawSaveButton(bool pressed);
    virtual void drawLoadButton(bool pressed);

    // The scale and window size in effect: while open those of the window, while closed
    // those the next opening takes (chosen afresh: environment, saved choice, screen).
    EditorSize editorSize();
    // The user's choice of scale (1 to 3): saved for the next openings, and applied at
    // once when the editor is open and the host resizes its frame. Answers whether the
    // window now shows that scale.
    bool chooseScale(int scale);
    void setResizeRequest(ResizeRequest request, void* context) {
        resizeRequest = request;
        resizeContext = context;
    }

    bool isOpen() const { return systemWindow != nullptr; }
    // True while drawInto draws a picture for a caller rather than for the window.
    bool isDrawingOnRequest() const { return drawingOnRequest; }
    const char* windowClass() const { return windowClassName; }
    std::int32_t pictureWidth() const { return width; }
    std::int32_t pictureHeight() const { return height; }
    Surface* currentContext() { return current; }
    Surface* backgroundContext() { return background.get(); }
    const Bitmap* buttonUpPicture() const { return buttonUp.get(); }
    const Bitmap* buttonDownPicture() const { return buttonDown.get(); }
    platform::NativeWindow* nativeWindow() { return window.get(); }
    // Shows what was drawn into the window's context; `force` skips the rate limit.
    void flushToScreen(bool force);
    // [tracking loops] Calls update when the tick count has passed `since` by more than
    // 2 ms, and then moves `since` to now; answers whether it did. Keeps a drag's
    // refresh of the other controls at most one per 2 ms.
    bool updateIfDue(std::uint32_t& since);

protected:
    // Makes the window's own context the current one (no effect while closed).
    void useWindowContext();
    // The save or load button's press: see savePresetFile.
    void runFileButton(const Rect& rect, bool save);

    Rect backgroundRect{0, 0, 0, 0};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<Bitmap> backgroundBitmap;
    std::unique_ptr<Surface> background;  // the untouched panel, source of every restore
    std::int16_t presetBarRedrawRequested = 0;
    std::unique_ptr<Bitmap> buttonUp;
    std::unique_ptr<Bitmap> buttonDown;
    Rect saveRect{0, 0, 0, 0};
    Rect loadRect{0, 0, 0, 0};
    Rect aboutRect{0, 0, 0, 0};
    Rect spareRect{0, 0, 0, 0};
    Surface* current = nullptr;  // where drawing goes at this moment
    std::unique_ptr<platform::NativeWindow> window;
    const Font* panelFont = nullptr;
    char windowClassName[20] = {};
    std::uint8_t buttonIsDown = 0;
    char modifierCode = 0;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;

private:
    void windowPaint() override;
    void windowButtonDown(const platform::MouseEvent& event) override;
    void windowButtonUp(const platform::MouseEvent& event) override;
    void setMousePosition(int x, int y);
    bool askHostToResize(int w, int h);
    // Takes the window a new scale: its magnified pixels and the reported rectangle.
    void takeScale(int newScale);

    bool drawingOnRequest = false;
    std::unique_ptr<Surface> framebuffer;  // the window's own context
    int scale = 1;
    std::vector<std::uint32_t> magnified;  // the framebuffer at the window's scale, when above 1
    vst2::ERect reportedRect{0, 0, 0, 0};  // what getRect hands the host
    ResizeRequest resizeRequest = nullptr;
    void* resizeContext = nullptr;
    std::uint32_t lastPresentTick = 0;
    // True while a press is being handled: a tracking loop's idle calls then refresh
    // only, and leave the window's events to the loop.
    bool handlingPress = false;
};

}  // namespace orv
