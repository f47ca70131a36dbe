// Built once per plug-in build, linked with that build's embedded pictures.
#include <gtest/gtest.h>

#include "gui/draw/BmpCodec.h"
#include "platform/resources.h"

namespace orv {
namespace {

using platform::findResource;
using platform::ResourceType;

// Looks up a resource of the given type and decodes it; the result is null whenever decodeBmp
// rejects the bytes.
std::unique_ptr<Bitmap> load(int id, ResourceType type) {
    const platform::ResourceBytes r = findResource(id, type);
    return decodeBmp(r.data, r.size);
}

TEST(EmbeddedPictures, PanelBackgroundHasThePanelSize) {
    auto background = load(115, ResourceType::Bitmap);
    ASSERT_NE(background, nullptr);
    // PANEL_WIDTH and PANEL_HEIGHT come from the build, so each plug-in build checks its own panel
    // size.
    EXPECT_EQ(background->width(), PANEL_WIDTH);
    EXPECT_EQ(background->height(), PANEL_HEIGHT);
}

TEST(EmbeddedPictures, EveryBitmapIsPresentAtItsSize) {
    const struct {
        int id, width, height;
    } bitmaps[] = {{105, 12, 13}, {123, 12, 13}, {108, 12, 13}, {124, 12, 13}, {122, 12, 13},
                   {109, 13, 12}, {120, 13, 12}, {118, 13, 12}, {121, 13, 12}, {119, 13, 12},
                   {106, 410, 465}, {113, 20, 14}, {112, 20, 14}};
    for (const auto& b : bitmaps) {
        auto bitmap = load(b.id, ResourceType::Bitmap);
        ASSERT_NE(bitmap, nullptr) << b.id;
        EXPECT_EQ(bitmap->width(), b.width) << b.id;
        EXPECT_EQ(bitmap->height(), b.height) << b.id;
    }
    // For 111 and 114 only presence is checked, not size.
    for (int id : {111, 114}) EXPECT_NE(load(id, ResourceType::Bitmap), nullptr) << id;
}

TEST(EmbeddedPictures, TenIconsWithTransparency) {
    for (int id = 125; id <= 134; ++id) {
        auto icon = load(id, ResourceType::Icon);
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->width(), 16);
        EXPECT_EQ(icon->height(), 16);
        EXPECT_TRUE(icon->hasAlpha());
        // The same id looked up as a bitmap must fail, so each icon is filed under the icon type
        // only.
        EXPECT_EQ(load(id, ResourceType::Bitmap), nullptr) << "icon " << id << " filed as a bitmap";
    }
}

}  // namespace
}  // namespace orv
