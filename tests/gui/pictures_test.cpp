/*
 * Checks the picture generator: every picture it draws, the shared ones and those built for each
 * deliverable, must encode to identical bytes on every call, match the file stored under
 * ORV_PICTURE_DIR byte for byte, decode at its expected size, and show the visual differences the
 * panel relies on. Pictures are compared by encoding with encodePicture and decoding with
 * decodeBmp, and meanDifference scores how far apart two decoded pictures look.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "gui/draw/BmpCodec.h"
#include "resources/pictures/Catalogue.h"
#include "resources/pictures/Panels.h"

namespace orv::pictures {
namespace {

// Shared pictures come first, then each deliverable's pictures in kDeliverables order.
std::vector<Picture> everyPicture() {
    std::vector<Picture> all = sharedPictures();
    for (std::size_t i = 0; i < kDeliverableCount; ++i)
        for (Picture& p : buildPictures(kDeliverables[i])) all.push_back(std::move(p));
    return all;
}

std::unique_ptr<Bitmap> decoded(const Picture& p) {
    const auto bytes = encodePicture(p);
    return decodeBmp(bytes.data(), bytes.size());
}

// Averages over all pixels the summed absolute difference of red, green and blue, so the score
// runs from 0 for identical pictures to 765 for black against white; b is read at a's size, so
// both must be the same size.
double meanDifference(const Bitmap& a, const Bitmap& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Colour p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(int(redOf(p)) - int(redOf(q))) + std::abs(int(greenOf(p)) - int(greenOf(q))) +
                   std::abs(int(blueOf(p)) - int(blueOf(q)));
        }
    return sum / (a.width() * a.height());
}

TEST(PictureGenerator, DrawsTheSameBytesEveryTime) {
    for (const Picture& p : everyPicture()) EXPECT_EQ(encodePicture(p), encodePicture(p)) << p.file;
}

TEST(PictureGenerator, TheBuildEmbedsExactlyWhatTheGeneratorDraws) {
    for (const Picture& p : everyPicture()) {
        std::ifstream in(std::string(ORV_PICTURE_DIR) + "/" + p.file, std::ios::binary);
        ASSERT_TRUE(in) << p.file;
        // Reads the whole file as raw bytes, so any drift between generator and stored file fails
        // the comparison.
        const std::vector<unsigned char> onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(onDisk, encodePicture(p)) << p.file;
    }
}

TEST(PictureGenerator, EveryPictureHasItsSize) {
    std::map<int, std::pair<int, int>> sizes = {
        {105, {12, 13}}, {123, {12, 13}}, {108, {12, 13}}, {124, {12, 13}}, {122, {12, 13}},
        {109, {13, 12}}, {120, {13, 12}}, {118, {13, 12}}, {121, {13, 12}}, {119, {13, 12}},
        {106, {410, 465}},
    };
    // The ten icons 125 to 134 are all 16x16.
    for (int id = 125; id <= 134; ++id) sizes[id] = {16, 16};
    int checked = 0;
    for (const Picture& p : sharedPictures()) {
        auto b = decoded(p);
        ASSERT_NE(b, nullptr) << p.file;
        if (sizes.count(p.id)) {
            EXPECT_EQ(b->width(), sizes[p.id].first) << p.file;
            EXPECT_EQ(b->height(), sizes[p.id].second) << p.file;
            ++checked;
        }
        // The super-preset bar spreads its cells by the width of the button face.
        if (p.id == 113) {
            EXPECT_EQ(b->width(), 20);
        }
    }
    // Counts the shared pictures whose id appears in the size table; exactly 20 are required.
    EXPECT_EQ(checked, 20);
    for (std::size_t i = 0; i < kDeliverableCount; ++i) {
        const Deliverable& d = kDeliverables[i];
        for (const Picture& p : buildPictures(d)) {
            auto b = decoded(p);
            ASSERT_NE(b, nullptr);
            // Each deliverable's picture 115 takes that deliverable's panel size, and every other
            // picture it builds is 410x465.
            EXPECT_EQ(b->width(), p.id == 115 ? d.panelWidth : 410) << p.file;
            EXPECT_EQ(b->height(), p.id == 115 ? d.panelHeight : 465) << p.file;
        }
    }
}

TEST(PictureGenerator, KnobStatesAreVisiblyDifferent) {
    std::map<int, std::unique_ptr<Bitmap>> knobs;
    // Keeps bitmaps 105 to 124 except 106, 115 and 111 to 114, leaving ten knob pictures that form
    // two groups of five.
    for (const Picture& p : sharedPictures())
        if (p.id >= 105 && p.id <= 124 && p.kind == PictureKind::Bitmap && p.id != 106 && p.id != 115 &&
            (p.id < 111 || p.id > 114))
            knobs[p.id] = decoded(p);
    ASSERT_EQ(knobs.size(), 10u);
    // Within each group every pair must differ by a mean above 20 out of a possible 765.
    for (const auto& group : {std::vector<int>{105, 123, 108, 124, 122}, std::vector<int>{109, 120, 118, 121, 119}})
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j)
                EXPECT_GT(meanDifference(*knobs[group[i]], *knobs[group[j]]), 20.0) << group[i] << " vs " << group[j];
}

TEST(PictureGenerator, PuckIconsAreDistinctRoundAndTransparentOutside) {
    std::vector<std::unique_ptr<Bitmap>> icons;
    for (const Picture& p : sharedPictures()) {
        if (p.kind != PictureKind::Icon) continue;
        auto b = decoded(p);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->hasAlpha()) << p.file;
        // Corners must be fully transparent while the centre and the pixel at (8,1) near the top
        // edge are opaque.
        EXPECT_EQ(b->alpha(0, 0), 0);
        EXPECT_EQ(b->alpha(15, 15), 0);
        EXPECT_EQ(b->alpha(8, 8), 255);
        EXPECT_EQ(b->alpha(8, 1), 255);
        icons.push_back(std::move(b));
    }
    ASSERT_EQ(icons.size(), 10u);
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j) EXPECT_GT(meanDifference(*icons[i], *icons[j]), 1.0);
}

TEST(PictureGenerator, FacesCarryReadableCaptions) {
    // White captions sit on 113 and 114, black ones on 112 and 114; the status text is pale cream.
    auto luminance = [](const Bitmap& b) {
        double sum = 0;
        // A two-pixel border is skipped so only the face's interior counts; the weights 0.3, 0.59
        // and 0.11 give perceived brightness.
        for (int y = 2; y < b.height() - 2; ++y)
            for (int x = 2; x < b.width() - 2; ++x) {
                const Colour c = b.pixel(x, y);
                sum += 0.3 * redOf(c) + 0.59 * greenOf(c) + 0.11 * blueOf(c);
            }
        return sum / ((b.width() - 4) * (b.height() - 4));
    };
    std::map<int, double> light;
    for (const Picture& p : sharedPictures())
        if (p.id >= 111 && p.id <= 114) light[p.id] = luminance(*decoded(p));
    EXPECT_LT(light[113], 110);
    EXPECT_GT(light[112], 170);
    EXPECT_GT(light[114], 90);
    EXPECT_LT(light[114], 170);
    EXPECT_LT(light[111], 60);
}

TEST(PictureGenerator, AboutPicturesNameTheirEffect) {
    auto helicor = decoded(buildPictures(kDeliverables[0])[0]);
    auto stratel = decoded(buildPictures(kDeliverables[2])[0]);
    auto helicorMono = decoded(buildPictures(kDeliverables[1])[0]);
    ASSERT_TRUE(helicor && stratel && helicorMono);
    // Deliverables 0 and 1 need only differ slightly, with a lower threshold than 0 against 2.
    EXPECT_GT(meanDifference(*helicor, *stratel), 1.0);
    EXPECT_GT(meanDifference(*helicor, *helicorMono), 0.1);
}

}  // namespace
}  // namespace orv::pictures
