/*
 * Paints dabs at the places of a repeated template, each turned to follow the contours of the
 * clone source. The mask bytes of the selection serve as scratch space: they receive the source's
 * luminance, are blurred, and are copied to a MaskPlane, from which every dab takes its angle. The
 * undo store must hold the rectangle before the first mask byte is overwritten, since the old mask
 * is read back from it at the end. Stopping only cuts the painting short, and the mask is still
 * put back.
 */
#include "engine/effects/stroke_template.h"

#include <cmath>
#include <numbers>

#include "base/interface_resources.h"
#include "base/luminance.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/place_dab.h"
#include "engine/effects/kernel_means.h"
#include "engine/effects/sources.h"
#include "engine/image/selection.h"
#include "engine/image/tile_pool.h"
#include "engine/image/undo.h"
#include "resources/common.h"
#include "resources/materials/auto_painting.h"

namespace velloro {
namespace {

using std::numbers::pi;

constexpr int nearest_probe = 2;  // pixels

// Row by row from the top: read(y, row) fills a row of pixels, and mask_from gives the mask byte for each.
template <class ReadRow, class MaskFrom>
void set_mask_bytes(ImageDoc& doc, const Rect& rect, ReadRow read, MaskFrom mask_from) {
    std::vector<Pixel> row(rect.width());
    for (int y = rect.top; y < rect.bottom; ++y) {
        // The whole row is read before any of it is written. When the blur calls this, the rows
        // above y already hold their new values.
        read(y, std::span(row));
        edit_runs(doc.canvas, Rect::at(rect.left, y, rect.width(), 1), [&](std::span<Pixel> run, int, int x) {
            // A row may arrive as several runs, so each finds its place in `row` from its own x.
            const Pixel* source = &row[x - rect.left];
            for (Pixel& pixel : run) pixel = (pixel & colour_bits) | static_cast<Pixel>(mask_from(*source++)) << 24;
        });
    }
}

Kernel make_disc(double radius) {
    const int rows = static_cast<int>(radius);
    Kernel disc;
    for (int row = -rows; row <= rows; ++row) {
        const int depth = rows - std::abs(row);
        // Half the chord at that depth below the top of the circle. Radius 4 gives half widths 0,
        // 2, 3, 3, 4, 3, 3, 2, 0, and a radius below 1 gives the single centre pixel.
        const int half_width = row == 0 ? rows : static_cast<int>(std::sqrt((2 * radius - depth) * depth));
        disc.push_back({row, -half_width, half_width});
    }
    return disc;
}

void blur_mask_byte(ImageDoc& doc, const Rect& rect, const Kernel& disc, int passes, Progress& progress) {
    const ProgressScope scope(progress, Message::finding_contours);
    for (int pass = 0; pass < passes; ++pass) {
        // Made anew in each pass, to start from the mask bytes that the pass before wrote.
        KernelMeans means(doc, rect, disc, KernelMeans::Of::mask);
        const auto read = [&](int y, std::span<Pixel> row) {
            means.next_row(row);
            // Rows are counted over all passes, so that the progress runs through once.
            progress.step(pass * rect.height() + y - rect.top, passes * rect.height());
        };
        set_mask_bytes(doc, rect, read, blue_of);
    }
}

// This bounds both the search in contour_angle and the margin of the MaskPlane. A width of 200
// gives 100, and a very narrow rectangle still gets one probe.
int furthest_probe(const Rect& rect) { return std::max(rect.width() / 2, nearest_probe); }

// The mask bytes of an area in plain memory: on a flat source every dab looks at thousands of them.
class MaskPlane {
public:
    MaskPlane(const ImageDoc& doc, const Rect& area) : area_(area), bytes_(area.area()) {
        read_runs(doc.canvas, area, [&](std::span<const Pixel> run, int y, int x) {
            std::ranges::transform(run, &bytes_[index_of(x, y)], mask_of);
        });
    }

    // Beyond the area its edge repeats.
    int at(int x, int y) const {
        // The clamps need an area that is not empty, which holds because the caller has already
        // turned away an empty rectangle.
        return bytes_[index_of(std::clamp(x, area_.left, area_.right - 1), std::clamp(y, area_.top, area_.bottom - 1))];
    }

private:
    // The cast comes before the product, so that a large area does not overflow an int.
    size_t index_of(int x, int y) const { return static_cast<size_t>(y - area_.top) * area_.width() + x - area_.left; }

    Rect area_;
    Bytes bytes_;
};

// From the eight pixels at that distance around p. Nothing where the mask is flat.
std::optional<Point> measure_mask_gradient(const MaskPlane& mask, Point p, int distance) {
    // Compared with the sum of the eight absolute differences from the centre, so faint noise
    // counts as flat.
    constexpr int least_contrast = 15;
    const int centre = mask.at(p.h, p.v);
    Point gradient;
    int contrast = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int rise = mask.at(p.h + dx * distance, p.v + dy * distance) - centre;
            // Neighbours straight across count twice and corners once. With 10 more on the right
            // and 10 less on the left, h becomes 80, v 0 and the contrast 60.
            gradient.h += dx * (2 - std::abs(dy)) * rise;
            gradient.v += dy * (2 - std::abs(dx)) * rise;
            contrast += std::abs(rise);
        }
    }
    // A symmetrical ridge or spot has contrast, but its differences cancel out and leave no
    // direction. The caller then tries a wider ring.
    if (contrast < least_contrast || gradient == Point{}) return std::nullopt;
    return gradient;
}

// The angle value that turns a dab across the nearest gradient.
Fixed contour_angle(const MaskPlane& mask, Point p, int furthest) {
    for (int distance = nearest_probe; distance <= furthest; ++distance) {
        if (const std::optional<Point> gradient = measure_mask_gradient(mask, p, distance)) {
            // A half turn is 1 here, as a dab along a contour looks the same for opposite
            // gradients. A gradient to the right gives 0.5 and one pointing down gives 0. One
            // pointing up gives 1, which the bit mask wraps to 0.
            const double value = 0.5 - std::atan2(gradient->v, gradient->h) / pi;
            return static_cast<Fixed>(value * fixed_one + 0.5) & (fixed_one - 1);
        }
    }
    return 0;
}

// How often the template is repeated each way.
int64_t count_copies(const Rect& rect, double density, size_t sample_count) {
    const VariantDabBlock& block = current_variant_dab_block();
    const double radius = fixed_to_real(block.min_size) * (block.dab_type == DabType::dome ? 0.75 : 0.5);
    const double dab_area = fixed_to_real(block.squeeze) * radius * radius * pi;
    // The number of dabs whose areas add up to `density` rectangles. For 200 by 100 pixels,
    // density 2 and a dab area of 50 that is 800. With 100 samples the root of 8 is rounded up to
    // 3 copies each way, so 900 dabs are painted. The template must not be empty.
    const double wanted = density * rect.width() * rect.height() / dab_area;
    return std::max(saturate_real(std::ceil(std::sqrt(wanted / sample_count))), 1);
}

// The place is in fractions of the rectangle.
Rect place_contour_dab(ImageDoc& doc, const MaskPlane& mask, const Rect& rect, TemplateSample place) {
    const double x = rect.width() * place.x, y = rect.height() * place.y;
    // Point takes its vertical part first, FixedPoint its horizontal one. The dab keeps its
    // fraction of a pixel, while the angle is measured at the whole pixel.
    const Point pixel = rect.top_left() + Point{static_cast<int>(y), static_cast<int>(x)};
    const FixedPoint position{real_to_fixed(rect.left + x), real_to_fixed(rect.top + y)};
    return place_oriented_dab(doc, position, 0, contour_angle(mask, pixel, furthest_probe(rect)), true);
}

Rect paint_template(ImageDoc& doc, const MaskPlane& mask, const Rect& rect, const StrokeTemplate& samples,
                    double density, Progress& progress) {
    const ProgressScope scope(progress, Message::painting_template);
    const int64_t copies = count_copies(rect, density, samples.size());
    Rect painted;
    // A stop is noticed only between copies, so a copy once begun is finished and counted in
    // `painted`.
    for (int64_t copy = 0; copy < copies * copies && !progress.stop_requested(); ++copy) {
        const int64_t row = copy / copies, column = copy % copies;
        for (const TemplateSample sample : samples) {
            // Shrinks the unit square into its cell: with 3 copies, x = 0.5 in column 2 becomes
            // 2.5 / 3, about 0.83.
            const TemplateSample place{(sample.x + column) / copies, (sample.y + row) / copies};
            painted = painted.unite(place_contour_dab(doc, mask, rect, place));
        }
        progress.step(copy + 1, copies * copies);
    }
    return painted;
}

}  // namespace

StrokeTemplate load_stroke_template() {
    const Resource* resource = app_resources().find(stroke_template_type, stroke_template_id);
    if (!resource) return {};
    ByteReader in(resource->data, memory_order);
    StrokeTemplate samples(std::max<int>(in.i16(), 0));
    for (TemplateSample& sample : samples) {
        // Braces evaluate from left to right, so x is read before y. The division by 2^32 keeps
        // both below 1, and so each dab's centre inside the rectangle.
        sample = {std::ldexp(in.u32(), -32), std::ldexp(in.u32(), -32)};
        in.skip(4);
    }
    // Tested once after all the reads, so a resource that ends too early yields no samples instead
    // of a partly filled template.
    return in.ok() ? samples : StrokeTemplate{};
}

Result<> check_stroke_template_effect(const ImageDoc& doc) {
    // The run reads the clone source without testing it, and so depends on this check.
    if (!clone_state().clone_source_doc) return AutoPaintText::no_clone_source;
    if (current_variant_stroke_block().wet) return Message::template_needs_dry_brush;
    const SelectionExtent extent = peek_selection_extent(doc).value_or(SelectionExtent{});
    if (!extent.rectangular || extent.on_floater) return AutoPaintText::needs_rectangle;
    return {};
}

Result<Rect> run_stroke_template_effect(ImageDoc& doc, const StrokeTemplate& samples,
                                        const StrokeTemplateSettings& settings, Progress& progress) {
    // Called for its effect on the document, as the result is dropped, and therefore before
    // selection_rect is read.
    get_selection_extent(doc);
    const Rect rect = doc.selection_rect.intersect(doc.bounds());
    if (rect.empty()) return Rect{};
    const Kernel disc = make_disc(settings.blur_radius);
    // The negative inset enlarges the rectangle, so that probes meet a repeated edge only at the
    // document's bounds.
    const Rect probed = rect.inset(-furthest_probe(rect), -furthest_probe(rect)).intersect(doc.bounds());
    const std::optional<MemoryClaim> claim = claim_memory(KernelMeans::memory_needed(disc, rect) + probed.area());
    // begin_undo comes last, so that a missing template or too little memory is reported before an
    // undo step is begun.
    if (samples.empty() || !claim || !begin_undo(doc)) return Message::out_of_memory;
    touch_rect_for_undo(doc, rect);

    const auto read_source = [&](int y, std::span<Pixel> row) { read_clone_source_row_zero(y, rect.left, row); };
    const auto read_saved = [&](int y, std::span<Pixel> row) { read_pixel_row(doc.undo_store, y, rect.left, row); };
    set_mask_bytes(doc, rect, read_source, rounded_luminance);
    blur_mask_byte(doc, rect, disc, settings.blur_passes, progress);
    // The plane is a copy made before the first dab, so painting cannot change the angles of later
    // dabs.
    const Rect painted = paint_template(doc, MaskPlane(doc, probed), rect, samples, settings.density, progress);
    // Only the mask byte is taken from the undo store, and the painted colours stay.
    set_mask_bytes(doc, rect, read_saved, mask_of);
    return painted;
}

}  // namespace velloro
