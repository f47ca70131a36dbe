// The editor base without a display: its size, its window lifecycle, the mouse model
// and the refresh cycle, on a headless window with scripted mouse events.
#include <gtest/gtest.h>

#include <vector>

#include "core/myEffectVST.h"
#include "gui/draw/Blit.h"
#include "gui/editor/MyEditor.h"
#include "gui/editor/Pictures.h"
#include "platform/headless/HeadlessWindow.h"
#include "presets/ValueKinds.h"

namespace {

using orv::int32;
using orv::intptr;
using orv::platform::HeadlessWindow;
using orv::platform::MouseEvent;

// Host callback for the effect: it answers the version query with 2400 and every other opcode with
// 0, so the effect sees a host that offers nothing more.
intptr VST2_CALL host(vst2::AEffect*, int32 opcode, int32, intptr, void*, float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

class QuietEffect : public orv::myEffectVST {
public:
    // markReady is called in the constructor so the effect can be used at once, without a host
    // loading it first.
    QuietEffect() : myEffectVST(host, 5, 4) { markReady(); }
    // The fixture attaches the test's editor here, and TearDown calls forgetEditor before
    // destroying it, so the effect never holds a pointer to a freed editor.
    void setEditorObject(orv::AEffEditor* e) { editor = e; }
    void forgetEditor() { editor = nullptr; }

protected:
    // Audio is never processed; these tests drive only the editor.
    void processBlock(float**, float**, int32, bool) override {}
};

// An editor that records what the base asks of a panel.
class ProbeEditor : public orv::MyEditor {
public:
    explicit ProbeEditor(orv::AudioEffect* fx) : MyEditor(fx) {}
    // Records the press and its modifiers, then stays in the tracking loop, storing each position
    // getMousePosition reports, until the base says the button is up; the queued events all feed
    // this loop within one idle call.
    int32 mouseDown(int32 x, int32 y) override {
        downs.push_back({x, y});
        // ModifierCodesOfEachKeyCombination expects 'b' for Shift with Control, so isShiftHeld and
        // isControlHeld must each be false when both keys are held; otherwise this chain would
        // stop at 's'.
        modifiers.push_back(isShiftHeld() ? 's' : isControlHeld() ? 'c' : isShiftControlHeld() ? 'b' : '-');
        while (isButtonStillDown()) {
            orv::Point p;
            getMousePosition(&p);
            drags.push_back(p);
        }
        return 1;
    }
    // Counts refreshes so the refresh test can check that several posted requests merge into one.
    void update() override { ++updates; }
    std::vector<orv::Point> downs, drags;
    std::vector<char> modifiers;
    int updates = 0;
};

// Every headless window the factory made, in creation order; window() reads the last one, which
// belongs to the most recent open.
std::vector<HeadlessWindow*> gWindows;
// Installed as the editor window factory, so open builds a HeadlessWindow while this list keeps a
// raw pointer for pixel checks and scripted mouse events; the returned unique_ptr passes ownership
// to the caller.
std::unique_ptr<orv::platform::NativeWindow> makeHeadless() {
    auto w = std::make_unique<HeadlessWindow>();
    gWindows.push_back(w.get());
    return w;
}

MouseEvent mouse(MouseEvent::Kind kind, int x, int y, bool shift = false, bool control = false) {
    MouseEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.shift = shift;
    e.control = control;
    return e;
}

class Editor : public testing::Test {
protected:
    // The factory must be set before any open; the list is cleared so window() never reaches a
    // window from an earlier test.
    void SetUp() override {
        gWindows.clear();
        orv::setEditorWindowFactory(&makeHeadless);
        editor = std::make_unique<ProbeEditor>(&effect);
        effect.setEditorObject(editor.get());
    }
    // Undoes SetUp in reverse order and removes the factory, so later code does not build headless
    // windows.
    void TearDown() override {
        effect.forgetEditor();
        editor.reset();
        orv::setEditorWindowFactory(nullptr);
    }
    HeadlessWindow& window() { return *gWindows.back(); }
    // Only needs to be non-null: OpeningWithoutAParentFailsCleanly shows that open refuses a null
    // parent.
    void* parent() { return reinterpret_cast<void*>(0x1234); }

    QuietEffect effect;
    std::unique_ptr<ProbeEditor> editor;
};

// Expects 534 x 326 with the origin at 0,0; the same rectangle pointer comes back after open, and
// a null out-pointer makes getRect return 0.
TEST_F(Editor, ReportsThePictureSizeBeforeOpeningAndNeverChangesIt) {
    vst2::ERect* rect = nullptr;
    ASSERT_EQ(editor->getRect(&rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->right, 534);
    EXPECT_EQ(rect->bottom, 326);
    ASSERT_EQ(editor->open(parent()), 1);
    vst2::ERect* again = nullptr;
    editor->getRect(&again);
    EXPECT_EQ(again, rect);
    EXPECT_EQ(again->right, 534);
    EXPECT_EQ(editor->getRect(nullptr), 0);
}

TEST_F(Editor, RegistersWithItsEffectAsEditor) {
    EXPECT_TRUE(effect.getAeffect()->flags & vst2::effFlagsHasEditor);
}

TEST_F(Editor, OpenShowsTheBackgroundAndCloseStopsDrawing) {
    ASSERT_EQ(editor->open(parent()), 1);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(orv::openEditorCount(), 1);
    auto picture = orv::loadPicture(orv::kBackgroundBitmap);
    ASSERT_NE(picture, nullptr);
    int differing = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) differing += window().pixel(x, y) != picture->pixel(x, y);
    EXPECT_EQ(differing, 0);
    editor->close();
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(orv::openEditorCount(), 0);
    EXPECT_EQ(editor->currentContext(), nullptr);
    editor->drawAll(nullptr);  // closed: nothing to draw on, nothing happens
    editor->close();           // a second close is harmless
    EXPECT_EQ(orv::openEditorCount(), 0);
}

TEST_F(Editor, ReopensAndCountsEveryOpenEditorOfTheLibrary) {
    ASSERT_EQ(editor->open(parent()), 1);
    QuietEffect otherEffect;
    ProbeEditor other(&otherEffect);
    ASSERT_EQ(other.open(parent()), 1);
    EXPECT_EQ(orv::openEditorCount(), 2);
    // Reopening an editor that is already open leaves the count at 2, so the count tracks editors,
    // not calls to open.
    ASSERT_EQ(editor->open(parent()), 1) << "opening again without closing starts afresh";
    EXPECT_EQ(orv::openEditorCount(), 2);
    editor->close();
    EXPECT_EQ(orv::openEditorCount(), 1);
    other.close();
    EXPECT_EQ(orv::openEditorCount(), 0);
    ASSERT_EQ(editor->open(parent()), 1);
    EXPECT_EQ(orv::openEditorCount(), 1);
}

// The queue holds a press at 100,50 with Shift, moves to 90,40 and -20,-7, and a release at 5,6;
// the negative move reads as 0,0, and the release updates the last position without adding a drag.
TEST_F(Editor, PressRunsTheTrackingLoopWithModifierAndClampedPositions) {
    ASSERT_EQ(editor->open(parent()), 1);
    window().queueMouse(mouse(MouseEvent::Kind::ButtonDown, 100, 50, true, false));
    window().queueMouse(mouse(MouseEvent::Kind::Move, 90, 40));
    window().queueMouse(mouse(MouseEvent::Kind::Move, -20, -7));
    window().queueMouse(mouse(MouseEvent::Kind::ButtonUp, 5, 6));
    editor->idle();
    ASSERT_EQ(editor->downs.size(), 1u);
    EXPECT_EQ(editor->downs[0].x, 100);
    EXPECT_EQ(editor->modifiers[0], 's');
    EXPECT_EQ(orv::modifierCode(), orv::kModifierShift);
    ASSERT_EQ(editor->drags.size(), 2u);
    EXPECT_EQ(editor->drags[0].x, 90);
    EXPECT_EQ(editor->drags[1].x, 0) << "left of the window reads as 0";
    EXPECT_EQ(editor->drags[1].y, 0);
    orv::Point last;
    editor->getMousePosition(&last);
    EXPECT_EQ(last.x, 5) << "the release position is the last known one";
}

TEST_F(Editor, ModifierCodesOfEachKeyCombination) {
    ASSERT_EQ(editor->open(parent()), 1);
    window().queueMouse(mouse(MouseEvent::Kind::ButtonDown, 1, 1, true, true));
    window().queueMouse(mouse(MouseEvent::Kind::ButtonUp, 1, 1));
    window().queueMouse(mouse(MouseEvent::Kind::ButtonDown, 1, 1, false, true));
    window().queueMouse(mouse(MouseEvent::Kind::ButtonUp, 1, 1));
    window().queueMouse(mouse(MouseEvent::Kind::ButtonDown, 1, 1));
    window().queueMouse(mouse(MouseEvent::Kind::ButtonUp, 1, 1));
    editor->idle();
    ASSERT_EQ(editor->modifiers.size(), 3u);
    EXPECT_EQ(editor->modifiers[0], 'b');
    EXPECT_EQ(editor->modifiers[1], 'c');
    EXPECT_EQ(editor->modifiers[2], '-');
    // The last press had no keys held, so the code reflects only the most recent event.
    EXPECT_EQ(orv::modifierCode(), 0);
}

TEST_F(Editor, RefreshHappensAtIdleOnlyAfterARequest) {
    ASSERT_EQ(editor->open(parent()), 1);
    editor->idle();
    EXPECT_EQ(editor->updates, 0);
    // Two requests before one idle give a single update; that idle clears the request, so the
    // following idle gives none.
    editor->postUpdate();
    editor->postUpdate();
    editor->idle();
    EXPECT_EQ(editor->updates, 1);
    editor->idle();
    EXPECT_EQ(editor->updates, 1);
}

TEST_F(Editor, DrawsIntoCallerPixelsOpenOrClosed) {
    // The fill value shows that the checked pixel was written by drawInto and not left over from
    // the buffer.
    std::vector<std::uint32_t> pixels(534 * 326, 0xDEADBEEFu);
    EXPECT_EQ(editor->drawInto(pixels.data(), 534, 326), 1);
    EXPECT_FALSE(editor->isOpen());
    auto picture = orv::loadPicture(orv::kBackgroundBitmap);
    EXPECT_EQ(pixels[10 * 534 + 10], picture->pixel(10, 10));
    // A width one short of 534 is refused and nothing is drawn.
    EXPECT_EQ(editor->drawInto(pixels.data(), 533, 326), 0) << "a wrong size draws nothing";
    EXPECT_EQ(editor->drawInto(nullptr, 534, 326), 0);
}

TEST_F(Editor, FileButtonsShowTheirFacesAndCaptions) {
    // Set before open so the first drawing already includes the button, which covers x 10 to 50
    // and y 10 to 24.
    editor->setSaveButtonRect(orv::Rect{10, 10, 50, 24});
    ASSERT_EQ(editor->open(parent()), 1);
    auto up = orv::loadPicture(orv::kButtonUpBitmap);
    ASSERT_NE(up, nullptr);
    // The face is fitted to the rectangle; the white caption sits over its middle.
    int white = 0;
    for (int y = 10; y < 24; ++y)
        for (int x = 10; x < 50; ++x) white += window().pixel(x, y) == orv::kWhite;
    EXPECT_GT(white, 5) << "the caption is drawn";
    editor->drawSaveButton(true);
    // Copies the redrawn pressed button to the window, so pixel() reads the new face rather than
    // the one drawn at open.
    editor->flushToScreen(true);
    int black = 0;
    for (int y = 10; y < 24; ++y)
        for (int x = 10; x < 50; ++x) black += window().pixel(x, y) == orv::kBlack;
    EXPECT_GT(black, 5) << "pressed: black caption";
}

}  // namespace
