/*
 * Chooses, stores and applies the editor scale. chooseEditorScale asks the environment, then the
 * saved setting, then the screen density. Each source answers 0 for "no answer", which passes the
 * choice to the next source. The setting is stored as decimal text and read back through
 * parseEditorScale, so only a single valid digit counts.
 */
#include "platform/editor_scale.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/settings.h"

namespace orv::platform {

namespace {
constexpr char kScaleSetting[] = "editor-scale";
}

int parseEditorScale(const char* text) {
    // Accepts one digit from 1 to kLargestEditorScale followed by the end: "2" gives 2, while "0"
    // or "23" gives 0.
    if (!text || text[0] < '1' || text[0] > '0' + kLargestEditorScale || text[1] != '\0') return 0;
    return text[0] - '0';
}

int scaleForDotsPerInch(double dotsPerInch) {
    // The negated test also turns NaN into 0.
    if (!(dotsPerInch > 0.0)) return 0;
    if (dotsPerInch >= 240.0) return 3;
    if (dotsPerInch >= 144.0) return 2;
    return 1;
}

int savedEditorScale() {
    return parseEditorScale(readSetting(settingsFilePath(), kScaleSetting).c_str());
}

bool saveEditorScale(int scale) {
    // Out-of-range values are refused before writing, so the file only ever holds values that
    // parse back.
    if (scale < 1 || scale > kLargestEditorScale) return false;
    return writeSetting(settingsFilePath(), kScaleSetting, std::to_string(scale));
}

int chooseEditorScale(void* parentWindow) {
    if (const int fromEnvironment = parseEditorScale(std::getenv("ORV_UI_SCALE"))) return fromEnvironment;
    if (const int saved = savedEditorScale()) return saved;
    if (const int fromScreen = scaleForDotsPerInch(screenDotsPerInch(parentWindow))) return fromScreen;
    return 1;
}

void magnifyPixels(const std::uint32_t* source, int stride, int w, int h, int scale, std::uint32_t* target) {
    if (!source || !target || w <= 0 || h <= 0 || scale < 1) return;
    const std::size_t targetWidth = static_cast<std::size_t>(w) * static_cast<std::size_t>(scale);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* from = source + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        // Source row y starts target row y*scale. With scale 2 and w 3, targetWidth is 6, so
        // source row 1 begins at target word 12.
        std::uint32_t* row = target + static_cast<std::size_t>(y) * static_cast<std::size_t>(scale) * targetWidth;
        std::uint32_t* out = row;
        // fill_n returns the end of what it filled, so out advances scale words per source pixel.
        for (int x = 0; x < w; ++x) out = std::fill_n(out, scale, from[x]);
        // The other rows of the block repeat the first.
        for (int copy = 1; copy < scale; ++copy) std::copy(row, row + targetWidth, row + copy * targetWidth);
    }
}

}  // namespace orv::platform
