/*
 * Turns a chosen source into one number per pixel, a row at a time, and measures the mean relief
 * of a whole rectangle. An effect first checks its source with source_available or replaces it
 * with fall_back, because the clone readers use the clone document without testing for null.
 * AmountRows gives bytes and treats each row on its own. HeightRows remembers the row above, so
 * its rows have to come in order from the top. mean_relief makes such a pass with a HeightRows of
 * its own, before the effect starts its pass.
 */
#include "engine/effects/sources.h"

#include <cmath>

#include "engine/brush/clone_source.h"
#include "engine/brush/grain.h"
#include "engine/image/selection.h"

namespace velloro {
namespace {

bool have_clone_source() { return clone_state().clone_source_doc != nullptr; }

void read_clone_row(int row, int column, std::span<Pixel> buffer, Pixel outside) {
    const CloneState& clone = clone_state();
    // Filled beforehand, so that pixels the read leaves alone keep the value of `outside`.
    std::ranges::fill(buffer, outside);
    read_pixel_row(clone.clone_source_doc->canvas, row + clone.clone_offset.v, column + clone.clone_offset.h, buffer);
}

int colour_difference(Pixel a, Pixel b) {
    return std::abs(red_of(a) - red_of(b)) + std::abs(green_of(a) - green_of(b)) + std::abs(blue_of(a) - blue_of(b));
}

int whole_luminance(Pixel p) { return luminance_x100(p) / 100; }

}  // namespace

bool source_available(AmountSource source, const ImageDoc& doc) {
    if (source == AmountSource::mask) return has_selection(doc) || doc.mask_full_rebuild;
    return source != AmountSource::clone_luminance || have_clone_source();
}

bool source_available(ThresholdSource source, const ImageDoc& doc) {
    return source_available(as_amount_source(source), doc);
}

bool source_available(HeightSource source, const ImageDoc& doc) {
    if (source == HeightSource::mask) return !doc.outlines.empty() || doc.mask_full_rebuild;
    return (source != HeightSource::clone_difference && source != HeightSource::clone_luminance) || have_clone_source();
}

// One replacement is enough, since source_available accepts the paper grain whatever the document
// holds.
void fall_back(AmountSource& source, const ImageDoc& doc) {
    if (!source_available(source, doc)) source = AmountSource::paper_grain;
}

void fall_back(ThresholdSource& source, const ImageDoc& doc) {
    if (!source_available(source, doc)) source = ThresholdSource::paper_grain;
}

void fall_back(HeightSource& source, const ImageDoc& doc) {
    // A mask can always be read: without outlines it is flat.
    if (source != HeightSource::mask && !source_available(source, doc)) source = HeightSource::paper_grain;
}

void read_clone_source_row(int row, int column, std::span<Pixel> buffer) {
    read_clone_row(row, column, buffer, clone_state().clone_source_doc->paper_colour);
}

void read_clone_source_row_zero(int row, int column, std::span<Pixel> buffer) {
    read_clone_row(row, column, buffer, 0);
}

// The 255 is the uniform source's whole answer: read() leaves the amounts alone for it.
AmountRows::AmountRows(AmountSource source, const Rect& rect)
    : source_(source), left_(rect.left), amounts_(rect.width(), 255), clone_row_(rect.width()) {}

// The span points into this object and is overwritten by the next call. The row must not be wider
// than the rectangle, which sets the size of the buffer.
std::span<const uint8_t> AmountRows::read(int y, std::span<const Pixel> row) {
    switch (source_) {
    case AmountSource::uniform: break;
    case AmountSource::paper_grain: read_grain_row(y, left_, amounts_); break;
    case AmountSource::mask: std::ranges::transform(row, amounts_.begin(), mask_of); break;
    case AmountSource::luminance: std::ranges::transform(row, amounts_.begin(), whole_luminance); break;
    case AmountSource::clone_luminance:
        read_clone_source_row_zero(y, left_, clone_row_);
        std::ranges::transform(clone_row_, amounts_.begin(), whole_luminance);
        break;
    }
    return amounts_;
}

// The height rows have one element more than the rectangle is wide, so that fall_to_right can look
// at x + 1 in the last column.
HeightRows::HeightRows(HeightSource source, const Rect& rect)
    : source_(source),
      rect_(rect),
      current_(rect.width() + 1),
      previous_(rect.width() + 1),
      grain_(rect.width()),
      clone_row_(rect.width()) {}

void HeightRows::read(int y, std::span<const Pixel> row) {
    // The last row read becomes the row above and its old buffer is reused, so skipping or
    // repeating a row would give wrong falls.
    current_.swap(previous_);
    const auto heights = current_.begin();
    switch (source_) {
    case HeightSource::paper_grain:
        read_grain_row(y, rect_.left, grain_);
        std::ranges::transform(grain_, heights, [](int grain) { return 255 - grain; });
        break;
    case HeightSource::clone_difference:
        read_clone_source_row(y, rect_.left, clone_row_);
        // At most 3 * 255 = 765, while luminance comes in hundredths. mean_relief evens out such
        // differences of scale.
        std::ranges::transform(row, clone_row_, heights, colour_difference);
        break;
    case HeightSource::mask: std::ranges::transform(row, heights, mask_of); break;
    case HeightSource::luminance: std::ranges::transform(row, heights, luminance_x100); break;
    case HeightSource::clone_luminance:
        read_clone_source_row_zero(y, rect_.left, clone_row_);
        std::ranges::transform(clone_row_, heights, luminance_x100);
        break;
    }
    // Repeating the last height makes the fall there 0. This needs a row exactly as wide as the
    // rectangle, and not empty.
    current_.back() = current_[row.size() - 1];
    if (y == rect_.top) previous_ = current_;
}

float HeightRows::gradient(size_t x) const {
    const int across = fall_to_right(x), down = fall_from_above(x);
    return std::sqrt(static_cast<float>(across * across + down * down));
}

float mean_relief(const EffectRun& run, HeightSource source, Relief relief, TextId title, float& cache) {
    // A preview measures again even when there is a cached mean, because its settings may have
    // changed.
    if (!run.is_preview() && cache != 0) return cache;
    const ProgressScope display(run.progress(), title);
    const Rect& rect = run.rect();
    HeightRows heights(source, rect);
    std::vector<Pixel> row(rect.width());
    float total = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        read_pixel_row(run.image().canvas, y, rect.left, row);
        heights.read(y, row);
        // The top row is read only to serve as the row above the next one.
        if (y == rect.top) continue;
        // Each row has its own sum, so that small values are not lost by adding them one at a time
        // to a large float total.
        float sum = 0;
        for (size_t x = 0; x + 1 < row.size(); ++x) {
            sum += relief == Relief::height ? static_cast<float>(heights.height(x)) : heights.gradient(x);
        }
        total += sum;
        run.progress().step(y - rect.top, rect.height());
    }
    const float mean = total / static_cast<float>(rect.area());
    // A flat relief leaves 0 here, so the final run measures again and gets its own mean.
    if (run.is_preview()) cache = mean;
    return mean;
}

}  // namespace velloro
