/*
 * Turns a picture by three shears, along the rows, the columns and the rows again, which together
 * make an exact rotation. shear_row does the work for a single line, and shear_rows and
 * shear_columns feed it from one image into a new one. Whatever the picture does not cover takes
 * the colour of the nearest edge pixel and a full mask byte, so it counts as unselected.
 * rotate_floater_image chooses the sizes and offsets so that the turned picture fits its target.
 */
#include "engine/effects/shear_rotation.h"

#include <cmath>
#include <numbers>

#include "base/vectorise.h"
#include "engine/image/tile_pool.h"
#include "resources/effects/transforms.h"

namespace velloro {
namespace {

// Each target pixel is blend_argb of the source pixel at its index and the next. Byte by byte, it vectorises well.
VELLORO_VECTORISED void blend_neighbours(const Pixel* source, int weight, std::span<Pixel> target) {
    // The source must hold one pixel more than the target, and the two must not overlap, as
    // __restrict promises.
    const auto* __restrict from = reinterpret_cast<const uint8_t*>(source);
    auto* __restrict to = reinterpret_cast<uint8_t*>(target.data());
    for (size_t i = 0; i < target.size_bytes(); ++i) {
        to[i] = static_cast<uint8_t>(blend_byte(from[i], from[i + sizeof(Pixel)], weight));
    }
}

// One of the three passes.
struct Shear {
    int number;     // from 0
    double offset;  // of the first line
    double step;    // from each line to the next

    double offset_of(int line) const { return offset + line * step; }
    // Each pass counts as a third of the whole, however many lines it has.
    void report(Progress& progress, int line, int lines) const { progress.step(number * lines + line, 3 * lines); }
};

// With `flip` the source is read as if turned by half a circle.
ImageDocPtr shear_rows(const ImageDoc& source, bool flip, int width, const Shear& shear, Progress& progress) {
    const auto claim = claim_memory((int64_t{source.width} + width) * sizeof(Pixel));
    ImageDocPtr target = claim ? new_bare_image_doc(source.height, width) : nullptr;
    if (!target) return nullptr;

    std::vector<Pixel> row(source.width), sheared(width);
    for (int y = 0; y < source.height; ++y) {
        // Taking the rows from the bottom up and reversing each one is the half turn, without a
        // pass of its own.
        read_pixel_row(source.canvas, flip ? source.height - 1 - y : y, 0, row);
        if (flip) std::ranges::reverse(row);
        shear_row(row, shear.offset_of(y), sheared);
        write_pixel_row(target->canvas, y, 0, sheared);
        shear.report(progress, y, source.height);
    }
    return target;
}

// Columns are fetched and stored a band at a time: singly, each pixel would cost a line of the cache.
ImageDocPtr shear_columns(const ImageDoc& source, int height, const Shear& shear, Progress& progress) {
    constexpr int band_width = tile_size / 3;
    const auto claim = claim_memory((int64_t{source.height} + height) * band_width * sizeof(Pixel));
    ImageDocPtr target = claim ? new_bare_image_doc(height, source.width) : nullptr;
    if (!target) return nullptr;

    std::vector<Pixel> columns(band_width * source.height), sheared(band_width * height);
    for (int left = 0; left < source.width; left += band_width) {
        const int count = std::min(band_width, source.width - left);
        read_runs(source.canvas, Rect::at(left, 0, count, source.height), [&](std::span<const Pixel> run, int y, int) {
            for (size_t i = 0, at = y, stride = source.height; i < run.size(); ++i, at += stride) columns[at] = run[i];
        });
        // In the buffers each column lies in one piece, so shear_row can treat it like a row.
        for (int i = 0; i < count; ++i) {
            shear_row(std::span(columns).subspan(i * source.height, source.height), shear.offset_of(left + i),
                      std::span(sheared).subspan(i * height, height));
        }
        edit_runs(target->canvas, Rect::at(left, 0, count, height), [&](std::span<Pixel> run, int y, int) {
            for (size_t i = 0, at = y, stride = height; i < run.size(); ++i, at += stride) run[i] = sheared[at];
        });
        shear.report(progress, left, source.width);
    }
    return target;
}

}  // namespace

void shear_row(std::span<const Pixel> source, double offset, std::span<Pixel> target) {
    // Rounding down also for negative offsets keeps the fraction between 0 and 1: -2.25 gives a
    // shift of -3 and a fraction of 0.75.
    const int shift = static_cast<int>(std::floor(offset));
    const int length = static_cast<int>(target.size());
    const int start = std::max(shift, 0), end = std::min(static_cast<int>(source.size()) + shift, length);
    // No source pixel lands in the target. A line pushed out to the left leaves its last pixel
    // nearest, one pushed out to the right its first.
    if (start >= end) {
        std::ranges::fill(target, (shift < 0 ? source.back() : source.front()) | mask_bits);
        return;
    }

    const std::span<const Pixel> used = source.subspan(start - shift, end - start);
    std::ranges::fill(target.first(start), used.front() | mask_bits);
    std::ranges::fill(target.subspan(end), used.back() | mask_bits);
    if (offset == shift) {
        std::ranges::copy(used, &target[start]);
        return;
    }
    // The weight is the share of the second pixel in a blend. For an offset of 2.25 it is 49152,
    // three quarters: target pixel 3 gets three quarters of source pixel 1 and one quarter of
    // source pixel 0.
    const int weight = static_cast<int>((1 - (offset - shift)) * fixed_one);
    // At both ends only the mask is blended towards unselected. The colour stays that of the edge
    // pixel, since mixing in the colour of mask_bits would leave a fringe.
    target[start] = keep_mask(used.front(), blend_argb(mask_bits, used.front(), weight));
    blend_neighbours(used.data(), weight, target.subspan(start + 1, used.size() - 1));
    if (end < length) target[end] = keep_mask(used.back(), blend_argb(used.back(), mask_bits, weight));
}

ImageDocPtr rotate_floater_image(const ImageDoc& source, double angle, Progress& progress) {
    // Beyond a quarter turn the shears would grow without bound.
    const bool flip = std::abs(angle) > std::numbers::pi / 2;
    // An angle of 3 radians becomes about -0.14, and the flip makes up for the half turn taken
    // off.
    if (flip) angle -= std::copysign(std::numbers::pi, angle);

    const int w = source.width, h = source.height;
    // Shearing by the tangent of half the angle, by minus the sine and by the tangent again is a
    // rotation, because 1 - sin(a) * tan(a / 2) equals cos(a).
    const double sine = std::sin(angle), cosine = std::cos(angle), skew = std::tan(angle / 2);
    // The extra pixel leaves room for fractional offsets. A picture of 100 by 50 turned by 30
    // degrees is 114 wide after the first shear, then 94 high, and 112 wide at the end.
    const int sheared_width = static_cast<int>(w + h * std::abs(skew) + 1);
    const int height = static_cast<int>(w * std::abs(sine) + h * cosine + 1);
    const int width = static_cast<int>(h * std::abs(sine) + w * cosine + 1);

    // The offsets bring the leftmost and the topmost corner to the edge.
    const bool clockwise = angle < 0;
    const Shear first{0, clockwise ? (h - 1) * -skew : 0, skew};
    // Counterclockwise the old top right corner ends up topmost; the first shear left it in column
    // w - 1. Clockwise it is the top left corner, which the first shear moved to column
    // first.offset.
    const Shear second{1, clockwise ? sine * first.offset : (w - 1) * sine, -sine};
    const Shear third{2, (clockwise ? (height - 1) * -skew : 0) - (w - 1) * sine * skew, skew};

    const ProgressScope display(progress, Message::rotating);
    ImageDocPtr image = shear_rows(source, flip, sheared_width, first, progress);
    // A pass that fails gives null, which skips the rest and is returned.
    if (image) image = shear_columns(*image, height, second, progress);
    if (image) image = shear_rows(*image, false, width, third, progress);
    return image;
}

}  // namespace velloro
