// The save, load and about buttons with a scripted file chooser and picture box: they
// act only when released over the button, a cancelled dialog changes nothing, and a
// save followed by a load brings the program back.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/font/PanelFont.h"
#include "platform/dialogs.h"
#include "platform/editor_scale.h"
#include "tests/controls/ControlRig.h"

namespace controls_test {
namespace {

// Save and Load are stacked and share the edge at y 302. Clicks at y 295 hit Save, and clicks at y
// 309 hit Load.
constexpr Rect kSaveButton{411, 288, 471, 302};
constexpr Rect kLoadButton{411, 302, 471, 316};
constexpr Rect kAboutButton{488, 283, 530, 323};

// Records what the editor asked the scripted file chooser, and supplies the path it answers with.
struct ChooserScript {
    std::string answer;  // empty: the user cancels
    int calls = 0;
    orv::platform::FileDialogRequest last;
    // The raw filter bytes, with their embedded NUL separators kept.
    std::string filter;
};

// A function-local static lets the chooser callback, which gets no context pointer, reach the
// script. SetUp resets it for each test.
ChooserScript& chooser() {
    static ChooserScript script;
    return script;
}

bool scriptedChooser(orv::platform::FileDialogRequest& request, char* path, std::size_t capacity) {
    ChooserScript& s = chooser();
    ++s.calls;
    s.last = request;
    // Copying a fixed byte count keeps the NUL-separated filter pairs, which assigning from a C
    // string would cut at the first NUL.
    s.filter.assign(request.filter, sizeof orv::platform::kPresetFileFilter);
    // An empty answer is a cancel. So is a path that does not fit, since snprintf needs room for
    // the terminating NUL.
    if (s.answer.empty() || s.answer.size() >= capacity) return false;
    std::snprintf(path, capacity, "%s", s.answer.c_str());
    return true;
}

struct AboutScript {
    int calls = 0;
    int width = 0;
    int height = 0;
    std::string title;
    orv::platform::NativeWindow* owner = nullptr;
    int offeredScale = 0;  // the scale the box showed as in effect
    int pick = 0;          // the scale button the user presses; 0: closes the box otherwise
};

AboutScript& about() {
    static AboutScript script;
    return script;
}

int scriptedPictureBox(orv::platform::NativeWindow* owner, const std::uint32_t*, int width, int height,
                       const char* title, int* scale) {
    about().calls++;
    // Only when the box is given a scale does it record the scale offered, and write back the pick
    // if one is set.
    if (scale) {
        about().offeredScale = *scale;
        if (about().pick) *scale = about().pick;
    }
    about().width = width;
    about().height = height;
    about().title = title;
    about().owner = owner;
    return 1;
}

class FileButtons : public Rig {
protected:
    void SetUp() override {
        Rig::SetUp();
        // The scripts are static, so they are reset here to keep earlier tests' counts and answers
        // from leaking in.
        chooser() = ChooserScript{};
        about() = AboutScript{};
        orv::platform::setFileChooser(&scriptedChooser);
        orv::platform::setPictureBoxShower(&scriptedPictureBox);
        editor->setSaveButtonRect(kSaveButton);
        editor->setLoadButtonRect(kLoadButton);
        editor->setAboutButtonRect(kAboutButton);
        // mkdtemp fills in the XXXXXX in place, so the name must be a writable array.
        char name[] = "/tmp/orv-buttons-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
    }
    void TearDown() override {
        orv::platform::setFileChooser(nullptr);
        orv::platform::setPictureBoxShower(nullptr);
        // The files are removed before the directories, since rmdir only removes empty ones.
        // orv/settings is created by the scale test, which points XDG_CONFIG_HOME here.
        std::remove((directory + "/program.orv").c_str());
        std::remove((directory + "/orv/settings").c_str());
        rmdir((directory + "/orv").c_str());
        rmdir(directory.c_str());
        unsetenv("XDG_CONFIG_HOME");
        Rig::TearDown();
    }
    long fileSize(const std::string& path) {
        struct stat info {};
        // Returns -1 when the file does not exist, so tests can check that nothing was written.
        return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
    }
    std::string directory;
};

TEST_F(FileButtons, SaveOpensTheDialogOnlyWhenReleasedOverTheButton) {
    open();
    chooser().answer = directory + "/program.orv";
    press(420, 295);
    moveTo(300, 295);
    // Pressed on Save but released off it: no dialog is opened and no file is created.
    release(300, 295);
    play();
    EXPECT_EQ(chooser().calls, 0);
    EXPECT_EQ(fileSize(chooser().answer), -1);

    press(420, 295);
    moveTo(300, 295);
    moveTo(460, 299);  // back over the button before letting go
    release(460, 299);
    play();
    ASSERT_EQ(chooser().calls, 1);
    const auto& r = chooser().last;
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.owner, editor->nativeWindow());
    EXPECT_STREQ(r.title, "orv");
    EXPECT_STREQ(r.initialName, "*.orv");
    EXPECT_STREQ(r.defaultExtension, "orv");
    EXPECT_TRUE(r.promptOverwrite);
    EXPECT_TRUE(r.hideReadOnly);
    EXPECT_EQ(r.filterIndex, 1);
    // The length of 39 keeps the embedded NULs, which a plain C string literal comparison would
    // drop.
    EXPECT_EQ(chooser().filter, std::string("OrvTools Files\0 *.orv\0 All Files\0 *.*\0", 39));
    // The saved file is 8 bytes longer than the test record.
    EXPECT_EQ(fileSize(chooser().answer), 8 + static_cast<long>(sizeof(orvtest::TestRecord)));
}

TEST_F(FileButtons, TheButtonShowsItsPressedFaceUntilReleased) {
    open();
    std::vector<int> blackCaption;
    // Counts the black pixels on the Load button just before each scripted event is taken, so the
    // first sample shows the pressed face.
    window().beforeTake = [&] { blackCaption.push_back(countDrawn(kLoadButton, orv::kBlack)); };
    press(430, 309);
    moveTo(431, 309);
    release(431, 309);
    play();
    window().beforeTake = nullptr;
    ASSERT_FALSE(blackCaption.empty());
    const int released = countDrawn(kLoadButton, orv::kBlack);
    EXPECT_GT(blackCaption.front(), released) << "pressed: black caption on the down face";
    EXPECT_GT(countDrawn(kLoadButton, orv::kWhite), 0) << "released: white caption again";
    EXPECT_EQ(chooser().calls, 1);
    // The Load button opens a dialog that is not a save dialog. The empty answer cancels it.
    EXPECT_FALSE(chooser().last.save);
}

TEST_F(FileButtons, ACancelledDialogChangesNothing) {
    open();
    effect->setParameter(kLevel, 0.25f);
    const std::vector<unsigned char> before = effect->chunk(true);
    click(430, 309);  // load, cancelled
    click(430, 295);  // save, cancelled
    EXPECT_EQ(chooser().calls, 2);
    EXPECT_EQ(effect->chunk(true), before);
    // Neither cancel changes the file name the dialog remembers.
    EXPECT_STREQ(orv::platform::lastDialogFileName(), "*.orv");
}

TEST_F(FileButtons, SaveThenLoadThroughTheDialogsBringsTheProgramBack) {
    open();
    effect->setParameter(kLevel, 0.25f);
    effect->setParameter(kTime, 0.75f);
    // Besides parameters, the chunk carries a saved preset slot, a super-preset cell and the
    // program name, so the round trip covers all of them.
    effect->presetAction(3, orv::kActionSave);
    effect->setSuperPresetCell(2, 9);
    effect->setProgramName("Round trip");
    const std::vector<unsigned char> saved = effect->chunk(true);
    chooser().answer = directory + "/program.orv";
    click(430, 295);
    // As with the record above, the file is the chunk plus 8 bytes.
    ASSERT_EQ(fileSize(chooser().answer), 8 + static_cast<long>(saved.size()));

    effect->setParameter(kLevel, 0.9f);
    effect->presetAction(3, orv::kActionReset);
    effect->setSuperPresetCell(2, 1);
    effect->setProgramName("Changed");
    // Makes sure the changes really differ from the saved state, or the comparison after loading
    // would prove nothing.
    ASSERT_NE(effect->chunk(true), saved);
    click(430, 309);
    EXPECT_EQ(chooser().calls, 2);
    EXPECT_EQ(effect->chunk(true), saved);
    EXPECT_EQ(effect->getSuperPresetCell(2), 9);
    EXPECT_EQ(effect->name(), "Round trip");
}

TEST_F(FileButtons, AnUnopenableFileIsIgnored) {
    open();
    effect->setParameter(kLevel, 0.25f);
    const std::vector<unsigned char> before = effect->chunk(true);
    // The directory named in the path does not exist, so the load cannot open the file and the
    // save cannot create it.
    chooser().answer = directory + "/missing/program.orv";
    click(430, 309);
    click(430, 295);
    EXPECT_EQ(chooser().calls, 2);
    EXPECT_EQ(effect->chunk(true), before);
}

// The system's chooser on a PATH without zenity or kdialog: no file is touched and the
// status line says why nothing opened; a dialog the user cancels leaves it alone.
TEST_F(FileButtons, WithoutADialogProgramTheStatusLineSaysSo) {
    // The bar is needed for its status line.
    orv::MyPreset* bar = editor->addPresetBar(Rect{472, 6, 517, 226});
    open();
    // getenv returns null when PATH is unset, so an empty string is kept to restore.
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // Points PATH at the empty temporary directory, so no dialog program can be found there.
    setenv("PATH", directory.c_str(), 1);
    orv::platform::setFileChooser(nullptr);
    effect->setParameter(kLevel, 0.25f);
    const std::vector<unsigned char> before = effect->chunk(true);
    click(430, 309);  // load
    EXPECT_TRUE(orv::platform::fileDialogUnavailable());
    EXPECT_STREQ(bar->statusText(), "No dialog");
    // The status message must fit the status rectangle when drawn in the panel font.
    EXPECT_LE(orv::makePanelFont()->textWidth(bar->statusText()), bar->statusRectangle().right - bar->statusRectangle().left);
    EXPECT_EQ(effect->chunk(true), before);
    click(430, 295);  // save
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_STREQ(bar->statusText(), "No dialog");
    EXPECT_EQ(fileSize(directory + "/program.orv"), -1);
    EXPECT_EQ(effect->chunk(true), before);

    // Seeds the status so the cancelled dialog below can be seen to leave it alone.
    bar->showStatus("Load 1");
    orv::platform::setFileChooser(&scriptedChooser);
    click(430, 309);  // a dialog the user cancels
    EXPECT_EQ(chooser().calls, 1);
    // A dialog that does open clears the unavailable flag.
    EXPECT_FALSE(orv::platform::fileDialogUnavailable());
    EXPECT_STREQ(bar->statusText(), "Load 1");
}

TEST_F(FileButtons, TheAboutButtonShowsItsPicture) {
    open();
    click(500, 300);
    ASSERT_EQ(about().calls, 1);
    EXPECT_EQ(about().width, 410);
    EXPECT_EQ(about().height, 465);
    EXPECT_EQ(about().owner, editor->nativeWindow());
    EXPECT_EQ(about().title, "ControlRig") << "the box is titled with the plug-in's name";
    EXPECT_EQ(chooser().calls, 0);
    // A click outside the about button does not show the box again.
    click(100, 300);  // elsewhere
    EXPECT_EQ(about().calls, 1);
}

// The scale row of the about box: a pick is saved at once; it shows at once only when
// the host gives the frame the new size, else at the next opening.
TEST_F(FileButtons, AScalePickedInTheAboutBoxIsSavedAndShownWhenTheHostResizes) {
    // Settings are saved under the temporary directory, where TearDown removes them.
    setenv("XDG_CONFIG_HOME", directory.c_str(), 1);
    unsetenv("ORV_UI_SCALE");
    unsetenv("DISPLAY");
    // Stands in for the host's frame: agrees decides whether a resize is accepted, and the size is
    // recorded only when it is.
    struct HostFrame {
        bool agrees = false;
        int width = 0, height = 0;
    } frame;
    // A lambda without captures converts to a plain function pointer; the frame reaches it through
    // the context pointer.
    editor->setResizeRequest(
        [](void* context, int w, int h) {
            auto* f = static_cast<HostFrame*>(context);
            if (f->agrees) f->width = w, f->height = h;
            return f->agrees;
        },
        &frame);
    const int w = editor->pictureWidth(), h = editor->pictureHeight();
    open();
    ASSERT_EQ(window().width(), w);
    about().pick = 2;
    click(500, 300);
    EXPECT_EQ(about().offeredScale, 1);
    EXPECT_EQ(window().width(), w) << "the host kept its frame";
    // Even when the host refuses the new size, the pick is saved.
    EXPECT_EQ(orv::platform::savedEditorScale(), 2);

    frame.agrees = true;
    about().pick = 3;
    click(500, 300);
    // Once the host agrees, it is asked for three times the picture size in each direction.
    EXPECT_EQ(frame.width, 3 * w);
    EXPECT_EQ(frame.height, 3 * h);
    EXPECT_EQ(window().width(), 3 * w);
    EXPECT_EQ(window().height(), 3 * h);
    EXPECT_EQ(editor->editorSize().scale, 3);
    vst2::ERect* rect = nullptr;
    ASSERT_EQ(editor->getRect(&rect), 1);
    EXPECT_EQ(rect->right, 3 * w);
    // Each logical pixel becomes a 3 x 3 block, so the screen pixel at 1502, 902 lies inside the
    // block for 500, 300.
    EXPECT_EQ(window().pixel(3 * 500 + 2, 3 * 300 + 2), drawn(500, 300));
    // The about button is found again at its new place on the screen.
    about().pick = 0;
    // Clicks come in screen coordinates, and 1500, 900 maps back to the about button at 500, 300.
    click(3 * 500, 3 * 300);
    EXPECT_EQ(about().calls, 3);
    EXPECT_EQ(about().offeredScale, 3);

    editor->close();
    open();
    EXPECT_EQ(window().width(), 3 * w) << "the saved choice holds at the next opening";
    // The resize request is removed because frame is a local that ends with the test.
    editor->setResizeRequest(nullptr, nullptr);
}

}  // namespace
}  // namespace controls_test
