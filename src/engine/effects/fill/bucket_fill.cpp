/*
 * Pours a colour, a gradient or the clone source into a flooded area, a rectangle or one side of a
 * frisket. Each route first settles its bounds and how far the gradient reaches, and then hands
 * rows or runs to a RunFiller, which saves undo before the first pixel changes. A flood paints
 * just the runs it visited, while the frisket routes go over whole rows and let the mask decide
 * how much colour each pixel takes.
 */
#include "engine/effects/fill/bucket_fill.h"

#include "base/vectorise.h"
#include "engine/brush/colours.h"
#include "engine/effects/fill/flood.h"
#include "engine/effects/sources.h"
#include "engine/image/row_blends.h"
#include "engine/image/undo.h"

namespace velloro {
namespace {

// Which pixels take the new colour.
enum class Through { all, selected, unselected };

VELLORO_VECTORISED void lay_colours(std::span<Pixel> run, const Pixel* __restrict colours, Through through) {
    if (through == Through::all) {
        for (size_t i = 0; i < run.size(); ++i) run[i] = keep_mask(colours[i], run[i]);
        return;
    }
    // A mask value of 0 is fully selected and 255 not at all. Flipping the mask bits swaps the two
    // sides, so one formula serves both, and partly selected pixels get a partial blend either
    // way.
    const Pixel inverted = through == Through::unselected ? mask_bits : 0;
    for (size_t i = 0; i < run.size(); ++i) {
        run[i] = keep_mask(blend_rgb(run[i], colours[i], selection_weight(mask_of(run[i] ^ inverted))), run[i]);
    }
}

// One fill: it saves the bounds for undo, and then paints runs within them.
class RunFiller {
public:
    // The row of colours starts out as the current colour, which is all that a plain colour fill
    // needs; the other sources overwrite it for each run. It is as wide as the bounds, so no run
    // passed to fill may be wider.
    RunFiller(ImageDoc& doc, const Rect& bounds, FillSource source, const GradientRange& range, Through through)
        : doc_(doc),
          source_(source),
          gradient_(range),
          through_(through),
          colours_(bounds.width(), paint_colours().current_colour) {
        save_undo_rect(doc, bounds);
        doc.changed = true;
    }

    void fill(int y, int left, int right) {
        const std::span<Pixel> colours = std::span(colours_).first(right - left);
        if (source_ == FillSource::gradient) gradient_.fill_row(y, left, colours);
        if (source_ == FillSource::clone) read_clone_source_row(y, left, colours);
        // The run can arrive in pieces, each with its own starting column. In a fill from column
        // 10, a piece that starts at 64 takes its colours from index 54.
        edit_runs(doc_.canvas, {y, left, y + 1, right},
                  [&](std::span<Pixel> run, int, int x) { lay_colours(run, &colours[x - left], through_); });
    }

private:
    ImageDoc& doc_;
    FillSource source_;
    Gradient gradient_;
    Through through_;
    std::vector<Pixel> colours_;
};

Result<FillOutcome> fill_flooded_pixels(ImageDoc& doc, Point seed, const FillSettings& settings, Progress& progress) {
    const Result<Flood> flood = flood_fill_from_point(doc, seed, progress);
    // Nothing has been saved or painted yet, so a failed flood leaves both the picture and its
    // undo as they were.
    if (!flood) return flood.failure();
    GradientRange range(settings.gradient_type, flood->bounds);
    // A diagonal gradient is measured over the visited runs, so its end colours fall on the
    // flooded shape and not on empty corners of its bounds. This takes a pass of its own, as the
    // range must be complete before the first run is painted.
    if (range.needs_runs()) flood->for_each_run([&](int y, int left, int right) { range.add_run(y, left, right); });

    RunFiller filler(doc, flood->bounds, settings.fill_source, range, Through::all);
    flood->for_each_run([&](int y, int left, int right) { filler.fill(y, left, right); });
    return FillOutcome{flood->bounds, flood->overflow};
}

// Only the ends of a run can be its extremes, so unselected pixels are trimmed there and gaps
// inside are ignored. Mask values 255, 255, 0, 255, 40 from column 100 on add the run from 102 up
// to 105.
GradientRange gradient_range_from_mask(const ImageDoc& doc, const Rect& bounds, GradientType type) {
    GradientRange range(type, bounds);
    if (!range.needs_runs()) return range;
    read_runs(doc.canvas, bounds, [&](std::span<const Pixel> run, int y, int x) {
        int left = 0, right = static_cast<int>(run.size());
        while (left < right && mask_of(run[left]) == 255) ++left;
        while (left < right && mask_of(run[right - 1]) == 255) --right;
        if (left < right) range.add_run(y, x + left, x + right);
    });
    return range;
}

FillOutcome fill_rows(ImageDoc& doc, const Rect& bounds, FillSource source, const GradientRange& range,
                      Through through) {
    RunFiller filler(doc, bounds, source, range, through);
    for (int y = bounds.top; y < bounds.bottom; ++y) filler.fill(y, bounds.left, bounds.right);
    return {bounds};
}

FillOutcome fill_rect_by_source(ImageDoc& doc, const Rect& rect, const FillSettings& settings,
                                Through through = Through::all) {
    // Clipped before the range is made, so the gradient spans the part that lies in the picture.
    const Rect bounds = rect.intersect(doc.bounds());
    return fill_rows(doc, bounds, settings.fill_source, GradientRange::of_rect(settings.gradient_type, bounds),
                     through);
}

FillOutcome fill_masked_by_source(ImageDoc& doc, Point point, const FillSettings& settings) {
    const Through through = doc.mask_paint_side ? Through::selected : Through::unselected;
    // A mask that came with the picture has no outlines to tell its sides by.
    if (doc.mask_full_rebuild) return fill_rect_by_source(doc, doc.bounds(), settings, through);

    const bool inside = find_selected_outline_at({to_fixed(point.h), to_fixed(point.v)}, doc.outlines) != nullptr;
    // A point on the side that takes no paint ends here with empty bounds, before any undo is
    // saved. Past this line `inside` also tells which side is painted.
    if (doc.outlines.empty() || inside != doc.mask_paint_side) return {};
    if (!inside) return fill_rect_by_source(doc, doc.bounds(), settings, through);

    // Selected pixels are looked for only within the mask's rectangle, which spares the rest of
    // the picture from being saved and painted.
    const Rect bounds = doc.mask_rect.intersect(doc.bounds());
    if (bounds.empty()) return {};
    const GradientRange range = gradient_range_from_mask(doc, bounds, settings.gradient_type);
    return fill_rows(doc, bounds, settings.fill_source, range, through);
}

}  // namespace

Result<FillOutcome> bucket_fill(ImageDoc& doc, Point point, const FillSettings& settings, Progress& flood_progress) {
    if (settings.fill_kind == FillKind::flood) return fill_flooded_pixels(doc, point, settings, flood_progress);
    if (settings.fill_kind == FillKind::frisket) return fill_masked_by_source(doc, point, settings);
    // A point outside the marquee, or a marquee fill with no selection, fills the whole picture.
    const bool in_marquee =
        settings.fill_kind == FillKind::marquee && doc.rect_selection_on && doc.selection_rect.contains(point);
    return fill_rect_by_source(doc, in_marquee ? doc.selection_rect : doc.bounds(), settings);
}

}  // namespace velloro
