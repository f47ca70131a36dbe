// Choosing a preset file: what every dialog is asked to show, what a choice or a
// cancellation leaves in the caller's buffers, and the Linux dialog run through a
// helper program (stand-ins for zenity and kdialog on a PATH of the test's own).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace {

using orv::platform::FileDialogRequest;

// What the scripted chooser answers (confirmation, path and the custom data it writes back) and
// what it recorded of the request it was shown.
struct Script {
    bool confirm = true;
    std::string answer = "/tmp/chosen.orv";
    std::int32_t customOut = 0;
    bool changeCustom = false;
    FileDialogRequest seen;
    // lastDialogFileName() as read while the dialog is open, to check the name field the dialog
    // starts with.
    std::string nameFieldWhileOpen;
};

// A function-local static, because the chooser is installed as a plain function and can only reach
// shared state; SetUp resets it for every test.
Script& script() {
    static Script s;
    return s;
}

bool scripted(FileDialogRequest& request, char* path, std::size_t capacity) {
    script().seen = request;
    script().nameFieldWhileOpen = orv::platform::lastDialogFileName();
    if (!script().confirm) return false;
    // snprintf cuts the answer to capacity and terminates it whenever capacity is nonzero; how
    // chooseFile treats over-long paths is checked in APathThatDoesNotFitIsNoChoice.
    std::snprintf(path, capacity, "%s", script().answer.c_str());
    // Written through the request reference, which is how chooseFile gets custom data back from a
    // dialog.
    if (script().changeCustom) request.customData = script().customOut;
    return true;
}

class ChooseFile : public testing::Test {
protected:
    void SetUp() override {
        script() = Script{};
        // Replaces the system dialog with the script for every chooseFile call in this fixture.
        orv::platform::setFileChooser(&scripted);
    }
    // Removing the script matters: the HelperDialog tests install no chooser and expect the system
    // one to run their helper programs.
    void TearDown() override { orv::platform::setFileChooser(nullptr); }
};

TEST_F(ChooseFile, AsksWithTheFilterTitleNameAndExtensionOfPresetFiles) {
    char path[orv::platform::kFilePathSize];
    // The last argument picks the dialog: 1 asks for a save dialog and 0 for an open one, as
    // r.save shows.
    ASSERT_EQ(orv::platform::chooseFile(nullptr, path, nullptr, 1), 1);
    const FileDialogRequest& r = script().seen;
    EXPECT_TRUE(r.save);
    EXPECT_STREQ(r.initialName, "*.orv");
    EXPECT_EQ(script().nameFieldWhileOpen, "*.orv");
    EXPECT_STREQ(r.title, "orv");
    EXPECT_STREQ(r.defaultExtension, "orv");
    EXPECT_TRUE(r.promptOverwrite);
    EXPECT_TRUE(r.hideReadOnly);
    EXPECT_EQ(r.filterIndex, 1);
    // Description and pattern alternate, each string zero-terminated and the list closed by one
    // more zero: 15 + 7 + 11 + 5 + 1 = 39 bytes. The patterns and the second description keep a
    // leading space.
    const char expected[] = {'O', 'r', 'v', 'T', 'o', 'o', 'l', 's', ' ', 'F', 'i', 'l', 'e', 's', 0,
                             ' ', '*', '.', 'o', 'r', 'v', 0,
                             ' ', 'A', 'l', 'l', ' ', 'F', 'i', 'l', 'e', 's', 0,
                             ' ', '*', '.', '*', 0, 0};
    ASSERT_EQ(sizeof orv::platform::kPresetFileFilter, sizeof expected);
    EXPECT_EQ(std::memcmp(r.filter, expected, sizeof expected), 0);
    std::vector<std::string> pairs;
    // forEachFilterPair walks the pairs up to the closing zero and hands over each description and
    // pattern with their spaces as stored.
    orv::platform::forEachFilterPair(r.filter, [&](const char* d, const char* p) { pairs.push_back(std::string(d) + "|" + p); });
    EXPECT_EQ(pairs, (std::vector<std::string>{"OrvTools Files| *.orv", " All Files| *.*"}));
    EXPECT_STREQ(path, "/tmp/chosen.orv");
    // After a choice, the dialog's name holds the chosen path.
    EXPECT_STREQ(orv::platform::lastDialogFileName(), "/tmp/chosen.orv");

    // This open dialog comes right after a save that left the chosen path as the last dialog name.
    ASSERT_EQ(orv::platform::chooseFile(nullptr, path, nullptr, 0), 1);
    EXPECT_FALSE(script().seen.save);
    EXPECT_EQ(script().nameFieldWhileOpen, "*.orv") << "every dialog opens with the same name";
}

TEST_F(ChooseFile, CustomDataGoesInAndComesBack) {
    char path[orv::platform::kFilePathSize];
    std::int32_t custom = 77;
    script().changeCustom = true;
    script().customOut = 1234;
    ASSERT_EQ(orv::platform::chooseFile(nullptr, path, &custom, 1), 1);
    // The chooser sees the caller's 77, and the caller receives the 1234 the chooser wrote back.
    EXPECT_EQ(script().seen.customData, 77);
    EXPECT_EQ(custom, 1234);
}

TEST_F(ChooseFile, ACancelledDialogLeavesAnEmptyPathAndNoCustomData) {
    char path[orv::platform::kFilePathSize] = "old contents";
    std::int32_t custom = 5;
    script().confirm = false;
    // On cancel both the path and the custom value are cleared, not left as they were.
    EXPECT_EQ(orv::platform::chooseFile(nullptr, path, &custom, 0), 0);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(custom, 0);
}

TEST_F(ChooseFile, APathThatDoesNotFitIsNoChoice) {
    char path[orv::platform::kFilePathSize] = "x";
    script().answer = "/tmp/" + std::string(251, 'a');  // 256 characters
    // An answer that would not fit is refused whole rather than shortened into another file name,
    // and the path is cleared.
    EXPECT_EQ(orv::platform::chooseFile(nullptr, path, nullptr, 1), 0);
    EXPECT_STREQ(path, "");
    script().answer = "/tmp/" + std::string(250, 'a');  // 255 characters: the most that fits
    EXPECT_EQ(orv::platform::chooseFile(nullptr, path, nullptr, 1), 1);
    EXPECT_EQ(std::strlen(path), 255u);
}

TEST_F(ChooseFile, AnEmptyChoiceCountsAsCancelled) {
    char path[orv::platform::kFilePathSize] = "x";
    script().answer = "";
    // An empty path from a confirmed dialog is treated like a cancel: 0 and an empty buffer.
    EXPECT_EQ(orv::platform::chooseFile(nullptr, path, nullptr, 1), 0);
    EXPECT_STREQ(path, "");
}

// The system chooser with helper programs written by the test. Each stand-in records
// its arguments, one per line, and answers as the script tells it.
class HelperDialog : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/orv-dialogs-XXXXXX";
        // mkdtemp replaces the Xs with a unique name and creates the folder, so separate runs do
        // not share helpers.
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        const char* old = std::getenv("PATH");
        oldPath = old ? old : "";
        // PATH holds only the test's folder, so the dialog code finds just the helpers written
        // there, or none at all.
        setenv("PATH", dir.c_str(), 1);
    }
    void TearDown() override {
        // PATH is restored before the rm call, since std::system finds rm through PATH and the
        // test's folder has no rm.
        setenv("PATH", oldPath.c_str(), 1);
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // A helper that logs its arguments to <name>.log; a question (--question or
    // --warningyesno) exits with `questionExit`, anything else prints `answer` and exits
    // with `exitCode`.
    void writeHelper(const std::string& name, const std::string& answer, int exitCode, int questionExit = 0) {
        const std::string file = dir + "/" + name;
        std::ofstream out(file);
        // Each run appends its arguments, one per line, and then a "----" line to the log, so the
        // log collects every call of a test, even across rewrites of the script.
        out << "#!/bin/sh\n"
            << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << dir << "/" << name << ".log'; done\n"
            << "echo ---- >> '" << dir << "/" << name << ".log'\n"
            << "case \"$*\" in *--question*|*--warningyesno*) exit " << questionExit << ";; esac\n"
            << "printf '%s\\n' '" << answer << "'\n"
            << "exit " << exitCode << "\n";
        out.close();
        // Without the execute bits the helper could not be started.
        chmod(file.c_str(), 0755);
    }
    std::vector<std::string> loggedArgs(const std::string& name) {
        std::ifstream in(dir + "/" + name + ".log");
        std::vector<std::string> lines;
        // Returns all lines from every call, the "----" separators included.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool contains(const std::vector<std::string>& v, const std::string& s) {
        for (const auto& x : v)
            if (x == s) return true;
        return false;
    }
    int choose(bool save, char* path) { return orv::platform::chooseFile(nullptr, path, nullptr, save ? 1 : 0); }

    std::string dir;
    std::string oldPath;
};

TEST_F(HelperDialog, ZenityShowsTheSaveDialogWithFiltersTitleAndOverwritePrompt) {
    writeHelper("zenity", dir + "/song.orv", 0);
    char path[orv::platform::kFilePathSize];
    ASSERT_EQ(choose(true, path), 1);
    EXPECT_EQ(std::string(path), dir + "/song.orv");
    const auto args = loggedArgs("zenity");
    EXPECT_TRUE(contains(args, "--file-selection"));
    EXPECT_TRUE(contains(args, "--save"));
    EXPECT_TRUE(contains(args, "--confirm-overwrite"));
    EXPECT_TRUE(contains(args, "--title=orv"));
    EXPECT_TRUE(contains(args, "--filename=*.orv"));
    EXPECT_TRUE(contains(args, "--file-filter=OrvTools Files | *.orv"));
    // Zenity's filters are written "description | pattern", with the stored leading spaces
    // dropped.
    EXPECT_TRUE(contains(args, "--file-filter=All Files | *.*"));
    // The preset files' filter comes first: it is the one selected.
    std::size_t orv = 0, all = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--file-filter=OrvTools Files | *.orv") orv = i;
        if (args[i] == "--file-filter=All Files | *.*") all = i;
    }
    EXPECT_LT(orv, all);
}

TEST_F(HelperDialog, TheOpenDialogNeitherSavesNorPrompts) {
    writeHelper("zenity", dir + "/song.orv", 0);
    char path[orv::platform::kFilePathSize];
    ASSERT_EQ(choose(false, path), 1);
    const auto args = loggedArgs("zenity");
    EXPECT_FALSE(contains(args, "--save"));
    EXPECT_FALSE(contains(args, "--confirm-overwrite"));
    EXPECT_TRUE(contains(args, "--file-selection"));
}

TEST_F(HelperDialog, ANameWithoutExtensionGetsTheDefaultOne) {
    writeHelper("zenity", dir + "/song", 0);
    char path[orv::platform::kFilePathSize];
    ASSERT_EQ(choose(true, path), 1);
    // A save adds the default extension to a name that has none.
    EXPECT_EQ(std::string(path), dir + "/song.orv");
    // A dotted folder is no extension of the file.
    writeHelper("zenity", dir + "/my.presets/song", 0);
    ASSERT_EQ(choose(true, path), 1);
    EXPECT_EQ(std::string(path), dir + "/my.presets/song.orv");
    writeHelper("zenity", dir + "/song", 0);
    ASSERT_EQ(choose(false, path), 1);
    EXPECT_EQ(std::string(path), dir + "/song") << "opening takes the name as chosen";
}

TEST_F(HelperDialog, ACompletedNameThatExistsIsOnlyReplacedWhenTheUserAgrees) {
    std::ofstream(dir + "/song.orv") << "old";
    // song.orv exists, so completing "song" to it makes the dialog ask through a zenity question.
    // Exit 1 counts as no, and the whole choice fails.
    writeHelper("zenity", dir + "/song", 0, 1);  // the user answers no
    char path[orv::platform::kFilePathSize];
    EXPECT_EQ(choose(true, path), 0);
    EXPECT_STREQ(path, "");
    writeHelper("zenity", dir + "/song", 0, 0);  // yes
    EXPECT_EQ(choose(true, path), 1);
    EXPECT_EQ(std::string(path), dir + "/song.orv");
    bool asked = false;
    // The log gathers both runs, so the question appears in it at least once.
    for (const auto& a : loggedArgs("zenity")) asked = asked || a == "--question";
    EXPECT_TRUE(asked);
}

TEST_F(HelperDialog, CancellingTheHelperIsCancellingTheDialog) {
    // Exit 1 with empty output, as zenity gives on cancel.
    writeHelper("zenity", "", 1);
    char path[orv::platform::kFilePathSize] = "x";
    EXPECT_EQ(choose(true, path), 0);
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(orv::platform::fileDialogUnavailable()) << "the user saw a dialog";
}

TEST_F(HelperDialog, WithoutAHelperNoDialogIsChosenAndTheCallerIsTold) {
    char path[orv::platform::kFilePathSize] = "x";
    // PATH holds no helper at all, so no dialog can be shown: the call gives 0, an empty path and
    // the unavailable flag.
    EXPECT_EQ(choose(false, path), 0);
    EXPECT_STREQ(path, "");
    EXPECT_TRUE(orv::platform::fileDialogUnavailable());

    // A zenity that cannot be started is passed over for kdialog, then for nothing.
    std::ofstream(dir + "/zenity") << "not a program\n";
    chmod((dir + "/zenity").c_str(), 0755);
    // A zenity that does not work is treated like a missing one; with no kdialog yet, the flag
    // stays set.
    EXPECT_EQ(choose(false, path), 0);
    EXPECT_TRUE(orv::platform::fileDialogUnavailable());
    writeHelper("kdialog", dir + "/bank.orv", 0);
    // Now kdialog answers, and a working dialog clears the flag again.
    ASSERT_EQ(choose(false, path), 1);
    EXPECT_FALSE(orv::platform::fileDialogUnavailable());
}

TEST_F(HelperDialog, KdialogServesWhenZenityIsMissing) {
    writeHelper("kdialog", dir + "/bank.orv", 0);
    char path[orv::platform::kFilePathSize];
    ASSERT_EQ(choose(false, path), 1);
    EXPECT_EQ(std::string(path), dir + "/bank.orv");
    const auto args = loggedArgs("kdialog");
    // kdialog takes its title as a separate argument, so "orv" appears as a line of its own.
    EXPECT_TRUE(contains(args, "--getopenfilename"));
    EXPECT_TRUE(contains(args, "orv")) << "the title";
    EXPECT_TRUE(contains(args, "*.orv"));
    // The filter is one argument of two lines.
    std::ifstream in(dir + "/kdialog.log");
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("*.orv|OrvTools Files\n*.*|All Files\n"), std::string::npos);
    ASSERT_EQ(choose(true, path), 1);
    EXPECT_TRUE(contains(loggedArgs("kdialog"), "--getsavefilename"));
}

TEST_F(HelperDialog, OutputThatIsNotOnePathIsNoChoice) {
    // Two lines of output are two paths, not one.
    writeHelper("zenity", "/tmp/a.orv\n/tmp/b.orv", 0);
    char path[orv::platform::kFilePathSize] = "x";
    EXPECT_EQ(choose(false, path), 0);
    // A 309-character path is refused and the buffer is cleared.
    writeHelper("zenity", "/tmp/" + std::string(300, 'b') + ".orv", 0);
    EXPECT_EQ(choose(false, path), 0);
    EXPECT_STREQ(path, "");
}

}  // namespace
