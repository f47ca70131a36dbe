/*
 * Resamples a bitmap into a target rectangle by area averaging. AxisWeights is built once per
 * axis, and only for the part of the target that is visible on the surface. For each target pixel
 * it lists the run of source pixels that pixel overlaps and the integer length of each overlap.
 * stretchAreaAverage then walks the visible rows. For each row it multiplies each source row's
 * horizontal weighted sums by that row's vertical weight, then divides by the source area,
 * rounding to nearest.
 */
#include "gui/draw/Stretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orv {

namespace {

// Overlaps of target pixels with source pixels along one axis. Measured in units where
// a target pixel is `sourceSize` long and a source pixel `targetSize` long, so every
// overlap is an integer and the weights of one target pixel add up to `sourceSize`.
struct AxisWeights {
    std::vector<std::int32_t> first;   // first source index per target pixel
    std::vector<std::int32_t> start;   // offset into `weight` per target pixel (one extra at the end)
    std::vector<std::int64_t> weight;

    // Target pixel t spans [t*sourceSize, (t+1)*sourceSize) and source pixel s spans
    // [s*targetSize, (s+1)*targetSize). Example with sourceSize 3 and targetSize 2: t=0 gives a=0
    // and b=3, so s runs from 0 to 1 with weights 2 and 1, which add up to 3.
    AxisWeights(std::int64_t sourceSize, std::int64_t targetSize, std::int64_t from, std::int64_t to) {
        for (std::int64_t t = from; t < to; ++t) {
            const std::int64_t a = t * sourceSize;
            const std::int64_t b = a + sourceSize;
            const std::int64_t s0 = a / targetSize;
            // Subtracting 1 keeps a span that ends exactly on a source boundary from reaching the
            // next pixel. With sizes 2 and 2, s1 is 0; without the subtraction it would be 1, with
            // an overlap of 0.
            const std::int64_t s1 = (b - 1) / targetSize;
            first.push_back(static_cast<std::int32_t>(s0));
            start.push_back(static_cast<std::int32_t>(weight.size()));
            for (std::int64_t s = s0; s <= s1; ++s)
                weight.push_back(std::min(b, (s + 1) * targetSize) - std::max(a, s * targetSize));
        }
        // This closing entry lets start[t+1] bound the run of the last target pixel too.
        start.push_back(static_cast<std::int32_t>(weight.size()));
    }
};

}  // namespace

void stretchAreaAverage(const Bitmap& bitmap, Surface& dc, const Rect& target) {
    const std::int64_t sw = bitmap.width();
    const std::int64_t sh = bitmap.height();
    const std::int64_t tw = static_cast<std::int64_t>(target.right) - target.left;
    const std::int64_t th = static_cast<std::int64_t>(target.bottom) - target.top;
    const Rect visible = intersect(target, dc.bounds());
    // Returning here also keeps targetSize, the divisor in AxisWeights, above zero.
    if (visible.isEmpty() || sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return;

    // The offsets of the visible corner inside the target, so that index 0 of the weights is the
    // first visible target pixel.
    const std::int64_t x0 = static_cast<std::int64_t>(visible.left) - target.left;
    const std::int64_t y0 = static_cast<std::int64_t>(visible.top) - target.top;
    const AxisWeights across(sw, tw, x0, x0 + visible.width());
    const AxisWeights down(sh, th, y0, y0 + visible.height());
    // Across, each target pixel's weights add up to sw, and down they add up to sh. Dividing by
    // sw*sh therefore gives the average, and each sum stays at most sw*sh*255.
    const std::int64_t total = sw * sh;

    // Red, green and blue totals for each visible column of the current target row.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(visible.width()) * 3);
    for (std::int32_t ty = 0; ty < visible.height(); ++ty) {
        std::fill(sums.begin(), sums.end(), 0);
        for (std::int32_t k = down.start[ty]; k < down.start[ty + 1]; ++k) {
            const auto wy = static_cast<std::uint64_t>(down.weight[k]);
            // The source row of this weight: the run's first row plus k's position in the run.
            const Colour* src = bitmap.row(down.first[ty] + (k - down.start[ty]));
            for (std::int32_t tx = 0; tx < visible.width(); ++tx) {
                std::uint64_t r = 0, g = 0, b = 0;
                for (std::int32_t j = across.start[tx]; j < across.start[tx + 1]; ++j) {
                    const Colour c = src[across.first[tx] + (j - across.start[tx])];
                    const auto wx = static_cast<std::uint64_t>(across.weight[j]);
                    r += wx * redOf(c);
                    g += wx * greenOf(c);
                    b += wx * blueOf(c);
                }
                sums[tx * 3] += wy * r;
                sums[tx * 3 + 1] += wy * g;
                sums[tx * 3 + 2] += wy * b;
            }
        }
        Colour* dst = dc.row(visible.top + ty) + visible.left;
        // Half the divisor rounds to nearest. With total 6 and a sum of 15, (15+3)/6 gives 3,
        // where plain division would give 2.
        const auto half = static_cast<std::uint64_t>(total / 2);
        const auto whole = static_cast<std::uint64_t>(total);
        for (std::int32_t tx = 0; tx < visible.width(); ++tx)
            dst[tx] = rgb(static_cast<unsigned>((sums[tx * 3] + half) / whole),
                          static_cast<unsigned>((sums[tx * 3 + 1] + half) / whole),
                          static_cast<unsigned>((sums[tx * 3 + 2] + half) / whole));
    }
}

}  // namespace orv
