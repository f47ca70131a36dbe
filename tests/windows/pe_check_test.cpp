// The Windows libraries as files: what a host's loader and a bare Windows machine see
// without running them. Runs on Linux against a cross build's plugins folder, named by
// ORV_PE_PLUGIN_DIR, with ORV_PE_MACHINE (x64 or x86) and ORV_PE_RESOURCE_DIR (where the
// native generators wrote the pictures and tables that the libraries must carry).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "platform/win32/ResourceFormats.h"
#include "tests/plugin/plugin_builds.h"
#include "tests/windows/DialogTemplate.h"
#include "tests/windows/PeImage.h"

using namespace orvtest;

namespace {

// Win32 resource type numbers: RT_ICON, RT_BITMAP, RT_DIALOG, RT_RCDATA and RT_GROUP_ICON.
constexpr int kRtIcon = 3, kRtBitmap = 2, kRtDialog = 5, kRtRcData = 10, kRtGroupIcon = 14;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives an empty string, which SetUp turns into a skip.
    return value ? value : "";
}

std::vector<unsigned char> withoutFileHeader(std::vector<unsigned char> bmp) {
    // An RT_BITMAP resource holds the bitmap without the 14-byte BITMAPFILEHEADER that a .bmp file
    // starts with; files shorter than that are returned unchanged.
    if (bmp.size() >= 14) bmp.erase(bmp.begin(), bmp.begin() + 14);
    return bmp;
}

// Fixture that reads and parses one build's DLL from the plugins folder, without loading it.
class WindowsLibrary : public testing::TestWithParam<BuildIdentity> {
protected:
    void SetUp() override {
        pluginDir = environment("ORV_PE_PLUGIN_DIR");
        resourceDir = environment("ORV_PE_RESOURCE_DIR");
        // Ordinary runs without a cross build skip rather than fail.
        if (pluginDir.empty() || resourceDir.empty()) GTEST_SKIP() << "no cross build named";
        const std::string path = pluginDir + "/" + GetParam().library + ".dll";
        const auto file = readWholeFile(path);
        ASSERT_FALSE(file.empty()) << path;
        std::string error;
        ASSERT_TRUE(readPeImage(file, image, error)) << path << ": " << error;
    }
    const std::vector<unsigned char>* resource(int type, int id) const {
        const auto found = image.resources.find({type, id});
        // Resources are keyed by the pair (type, id); an absent one gives null.
        return found == image.resources.end() ? nullptr : &found->second;
    }
    std::string pluginDir, resourceDir;
    PeImage image;
};

TEST_P(WindowsLibrary, IsALibraryForTheBuildsMachine) {
    const std::string machine = environment("ORV_PE_MACHINE");
    EXPECT_TRUE(image.isLibrary);
    // 0x014C is the i386 and 0x8664 the AMD64 machine code; any value other than "x86", unset
    // included, expects x64.
    EXPECT_EQ(image.machine, machine == "x86" ? 0x014C : 0x8664) << machine;
}

TEST_P(WindowsLibrary, ExportsOnlyTheTwoEntryNamesForOneFunction) {
    std::vector<std::string> names;
    for (const PeExport& e : image.exports) names.push_back(e.name);
    // Sorting makes the check independent of export order, and the exact match rules out any
    // further export.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names, (std::vector<std::string>{"VSTPluginMain", "main"}));
    // Valid only after the assertion above guarantees exactly two exports.
    EXPECT_EQ(image.exports[0].address, image.exports[1].address);
}

TEST_P(WindowsLibrary, NeedsNothingABareWindowsLacks) {
    const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll", "comdlg32.dll", "msvcrt.dll"};
    for (std::string name : image.imports) {
        // Lowercased because DLL names compare case-insensitively on Windows.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(system.count(name)) << name << " is not part of Windows";
    }
    // Also fails a library whose import table could not be read, which would otherwise pass the
    // loop.
    EXPECT_FALSE(image.imports.empty());
}

TEST_P(WindowsLibrary, CarriesTheGeneratedPicturesAsBitmaps) {
    const std::string library = GetParam().library;
    for (int id : {105, 108, 109, 111, 112, 113, 114, 118, 119, 120, 121, 122, 123, 124}) {
        const auto* bitmap = resource(kRtBitmap, id);
        ASSERT_NE(bitmap, nullptr) << id;
        EXPECT_EQ(*bitmap, withoutFileHeader(readWholeFile(resourceDir + "/bmp/bitmap_" + std::to_string(id) + ".bmp")))
            << id;
    }
    // These two pictures differ per library, so their files carry the library name as prefix.
    for (int id : {106, 115}) {
        const auto* bitmap = resource(kRtBitmap, id);
        ASSERT_NE(bitmap, nullptr) << id;
        EXPECT_EQ(*bitmap, withoutFileHeader(readWholeFile(resourceDir + "/bmp/" + library + "_bitmap_" +
                                                           std::to_string(id) + ".bmp")))
            << id;
    }
}

TEST_P(WindowsLibrary, CarriesTheTenIconsAsGroups) {
    for (int id = 125; id <= 134; ++id) {
        const auto* group = resource(kRtGroupIcon, id);
        ASSERT_NE(group, nullptr) << id;
        // Resolves the group, asking with 16, to the id of one RT_ICON image.
        const int imageId = orv::platform::win32::iconIdFromGroup(group->data(), group->size(), 16);
        const auto* icon = resource(kRtIcon, imageId);
        ASSERT_NE(icon, nullptr) << id;
        // The icon image is turned back into a whole .bmp file, so it is compared file for file
        // with the generated picture.
        const auto picture = orv::platform::win32::bmpFileFromIconImage(icon->data(), icon->size());
        EXPECT_EQ(picture, readWholeFile(resourceDir + "/bmp/icon_" + std::to_string(id) + ".bmp")) << id;
    }
}

TEST_P(WindowsLibrary, StratelBuildsCarryBothCoefficientTables) {
    // A prefix test, true for both Stratel and StratelStereo.
    const bool stratel = std::string(GetParam().library).rfind("Stratel", 0) == 0;
    const auto* lowPass = resource(kRtRcData, 128);
    const auto* highPass = resource(kRtRcData, 129);
    // Other builds must carry neither table.
    if (!stratel) {
        EXPECT_EQ(lowPass, nullptr);
        EXPECT_EQ(highPass, nullptr);
        return;
    }
    ASSERT_NE(lowPass, nullptr);
    ASSERT_NE(highPass, nullptr);
    // Sizes are checked first so a truncated table fails with a clearer message than a content
    // mismatch.
    EXPECT_EQ(lowPass->size(), 32768u);
    EXPECT_EQ(highPass->size(), 26624u);
    EXPECT_EQ(*lowPass, readWholeFile(resourceDir + "/band_lowpass.bin"));
    EXPECT_EQ(*highPass, readWholeFile(resourceDir + "/band_highpass.bin"));
}

TEST_P(WindowsLibrary, AboutDialogIsACentredModalPictureBox) {
    const auto* bytes = resource(kRtDialog, 109);
    ASSERT_NE(bytes, nullptr);
    DialogTemplate dialog;
    ASSERT_TRUE(parseDialogTemplate(*bytes, dialog));
    // DS_SETFONT, DS_MODALFRAME, DS_CENTER, WS_POPUP, WS_SYSMENU and nothing else.
    EXPECT_EQ(dialog.style, 0x40u | 0x80u | 0x800u | 0x80000000u | 0x00080000u);
    EXPECT_EQ(dialog.extendedStyle, 0u);
    EXPECT_EQ(dialog.x, 20);
    EXPECT_EQ(dialog.y, -30);
    EXPECT_EQ(dialog.cx, 273);
    EXPECT_EQ(dialog.cy, 286);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.face, "MS Sans Serif");
    ASSERT_EQ(dialog.items.size(), 1u);
    const DialogItem& picture = dialog.items[0];
    EXPECT_EQ(picture.id, 106);
    std::string className = picture.className;
    // Lowercased because a class given by name may use any case.
    for (char& ch : className) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // 0x82 is the predefined ordinal for the static control class.
    EXPECT_TRUE(picture.classOrdinal == 0x82 || className == "static") << "a static control";
    EXPECT_EQ(picture.textOrdinal, 106) << "showing bitmap 106";
    EXPECT_EQ(picture.style, 0x0Eu | 0x40000000u | 0x10000000u) << "SS_BITMAP, child, visible";
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 0);
    // The picture the static control names must itself be present in the library.
    EXPECT_NE(resource(kRtBitmap, 106), nullptr);
}

// Instantiated once per build, named by BuildName.
INSTANTIATE_TEST_SUITE_P(Plugins, WindowsLibrary, testing::ValuesIn(allBuilds()), BuildName());

}  // namespace
