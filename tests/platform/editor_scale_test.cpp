// How an editor's scale is chosen (environment, saved choice, screen) and how the
// settings file that keeps the choice behaves when it is missing, broken or unwritable.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/editor_scale.h"
#include "platform/settings.h"

namespace {

using namespace orv::platform;

// Reads the file byte for byte, so a test can compare exactly what saveEditorScale wrote, line
// endings included.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole contents. The temporary stream is closed at the end of the statement, before
// the next call reads the file.
void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A configuration folder of the test's own, with no display to ask.
class EditorScaleChoice : public testing::Test {
protected:
    // Each test gets a fresh folder from mkdtemp, which replaces the six Xs. Pointing
    // XDG_CONFIG_HOME there and clearing ORV_UI_SCALE and DISPLAY leaves the settings file as the
    // only place a choice can come from.
    void SetUp() override {
        char name[] = "/tmp/orv-scale-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        unsetenv("ORV_UI_SCALE");
        unsetenv("DISPLAY");
        // This is the path settingsFilePath is expected to answer; the orv folder inside it is not
        // made here.
        file = folder + "/orv/settings";
    }
    // std::remove deletes a file or an empty folder, so the settings file must go before its orv
    // folder, and both before the temporary folder.
    void TearDown() override {
        std::remove(file.c_str());
        std::remove((folder + "/orv").c_str());
        std::remove((folder + "/plain-file").c_str());
        std::remove(folder.c_str());
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string folder, file;
};

TEST_F(EditorScaleChoice, TheFileLivesInTheConfigurationFolder) {
    EXPECT_EQ(settingsFilePath(), file);
    // Without XDG_CONFIG_HOME, the path falls back to HOME followed by .config/orv/settings.
    setenv("HOME", "/home/someone", 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFilePath(), "/home/someone/.config/orv/settings");
    setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(settingsFilePath(), "/home/someone/.config/orv/settings");
}

TEST_F(EditorScaleChoice, ASavedChoiceIsReadBackAndKeepsTheFilesOtherLines) {
    // A missing file reads as 0, meaning no saved choice.
    EXPECT_EQ(savedEditorScale(), 0) << "missing file";
    ASSERT_TRUE(saveEditorScale(2)) << "creates the orv folder";
    EXPECT_EQ(savedEditorScale(), 2);
    EXPECT_EQ(chooseEditorScale(nullptr), 2);
    // This is a hand-edited file with a CRLF line. The expected text after saving shows the
    // carriage return dropped, the other lines kept in order, and the scale line rewritten in
    // place.
    writeAll(file, "colour=blue\r\neditor-scale=2\nsomething else\n");
    ASSERT_TRUE(saveEditorScale(3));
    EXPECT_EQ(readAll(file), "colour=blue\neditor-scale=3\nsomething else\n");
    EXPECT_EQ(savedEditorScale(), 3);
    // Only scales 1 to 3 are accepted, and a refused save leaves the stored 3 untouched.
    EXPECT_FALSE(saveEditorScale(4));
    EXPECT_FALSE(saveEditorScale(0));
    EXPECT_EQ(savedEditorScale(), 3);
}

TEST_F(EditorScaleChoice, AnEmptyGarbledOrUnreadableFileMeansNoChoice) {
    ASSERT_TRUE(saveEditorScale(1));
    // None of these holds a valid choice: out of range, a trailing or leading character, no value,
    // binary bytes (the length 17 keeps the embedded zero), and a 200000-digit line. With no
    // display, each falls back to scale 1.
    for (const std::string& text : {std::string(), std::string("editor-scale=4\n"), std::string("editor-scale=2x\n"),
                                   std::string("editor-scale= 2\n"), std::string("editor-scale\n"),
                                   std::string("\xff\xfe\0\x01 editor-scale", 17), std::string(200000, '2')}) {
        writeAll(file, text);
        EXPECT_EQ(savedEditorScale(), 0) << text.substr(0, 20);
        EXPECT_EQ(chooseEditorScale(nullptr), 1);
    }
    // A folder where the file should be cannot be read as one.
    std::remove(file.c_str());
    // A folder now sits at the settings path.
    ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    EXPECT_EQ(savedEditorScale(), 0);
    EXPECT_FALSE(saveEditorScale(2)) << "cannot replace a folder";
    rmdir(file.c_str());
}

TEST_F(EditorScaleChoice, AnUnwritableFolderLeavesNothingSavedAndNothingBroken) {
    // A plain file where the configuration folder should be: no folder can be made in it
    // (file permissions would not stop a test run as root).
    writeAll(folder + "/plain-file", "x");
    // The configuration folder points at a regular file, so the orv folder cannot be created
    // inside it.
    setenv("XDG_CONFIG_HOME", (folder + "/plain-file").c_str(), 1);
    EXPECT_FALSE(saveEditorScale(2));
    EXPECT_EQ(savedEditorScale(), 0);
    EXPECT_EQ(chooseEditorScale(nullptr), 1);
    unsetenv("XDG_CONFIG_HOME");
    // With neither variable set there is no path at all, and saving fails instead of writing
    // anywhere.
    unsetenv("HOME");
    EXPECT_EQ(settingsFilePath(), "");
    EXPECT_FALSE(saveEditorScale(2));
    EXPECT_EQ(chooseEditorScale(nullptr), 1);
}

TEST_F(EditorScaleChoice, TheEnvironmentComesFirstThenTheSavedChoice) {
    ASSERT_TRUE(saveEditorScale(2));
    setenv("ORV_UI_SCALE", "3", 1);
    EXPECT_EQ(chooseEditorScale(nullptr), 3);
    setenv("ORV_UI_SCALE", "1", 1);
    EXPECT_EQ(chooseEditorScale(nullptr), 1);
    // Anything but exactly "1", "2" or "3" is ignored, leaving the saved 2 in force.
    for (const char* ignored : {"", "0", "4", "2x", " 2", "22", "-1"}) {
        setenv("ORV_UI_SCALE", ignored, 1);
        EXPECT_EQ(chooseEditorScale(nullptr), 2) << '"' << ignored << '"';
    }
}

// From these cases: 96 to 143 gives 1, 144 to 239 gives 2, 240 and above gives 3, and zero or
// negative density gives 0.
TEST(ScreenDensity, ThresholdsGiveTheScale) {
    EXPECT_EQ(scaleForDotsPerInch(0), 0);
    EXPECT_EQ(scaleForDotsPerInch(-5), 0);
    EXPECT_EQ(scaleForDotsPerInch(96), 1);
    EXPECT_EQ(scaleForDotsPerInch(143), 1);
    EXPECT_EQ(scaleForDotsPerInch(144), 2);
    EXPECT_EQ(scaleForDotsPerInch(239), 2);
    EXPECT_EQ(scaleForDotsPerInch(240), 3);
    EXPECT_EQ(scaleForDotsPerInch(480), 3);
}

}  // namespace
