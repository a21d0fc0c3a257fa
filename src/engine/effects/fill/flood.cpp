#include "engine/effects/fill/flood.h"

#include "engine/effects/fill/colour_range.h"
#include "engine/image/tile_pool.h"
#include "resources/common.h"

namespace velloro {
namespace {

constexpr size_t max_pending_spans = 10000;

// `planes` counts the visited one, and those needed only while it is made.
Result<Flood> alloc_flood_buffers(const ImageDoc& doc, int planes) {
    std::optional<MemoryClaim> claim = claim_memory(planes * BitPlane::bytes_needed(doc.width, doc.height));
    if (!claim) return Message::out_of_memory;
    return Flood{BitPlane(doc.width, doc.height), {}, false, std::move(*claim)};
}

void mark_matching_pixels(const ImageDoc& doc, const Rect& rect, BitPlane& plane) {
    read_runs(doc.canvas, rect, [&](std::span<const Pixel> run, int y, int x) {
        const int count = static_cast<int>(run.size());
        for (int start = 0, end = 0; start < count; start = ++end) {
            // A pixel that repeats an accepted one needs no test.
            while (end < count && ((end > start && run[end] == run[end - 1]) || test_colour_range(run[end]))) ++end;
            plane.set_run(y, x + start, x + end, true);
        }
    });
}

// A stretch of a row that is still to be looked at. Both ends are included.
struct FloodSpan {
    int left;
    int right;
    int parent_left;  // in the row it was reached from, nothing is left to find between these two
    int parent_right;
    int row;
    int direction;  // 1 down, -1 up
};

class SeedFill {
public:
    SeedFill(const ImageDoc& doc, Flood& flood)
        : doc_(doc), flood_(flood), accepted_(doc.width, doc.height), band_tested_(doc.canvas.rows()) {}

    void run(Point seed, Progress& progress) {
        flood_.bounds = Rect::at(seed.h, seed.v, 1, 1);
        test_band_of(seed.v);
        const auto [left, right] = visit_run(seed.v, seed.h);
        push_span({left, right, left, right, seed.v + 1, 1});
        push_span({left, right, left, right, seed.v - 1, -1});
        while (!pending_.empty()) {
            const FloodSpan span = pending_.back();
            pending_.pop_back();
            if (span.row >= 0 && span.row < doc_.height) scan(span);
            progress.update(0);
        }
    }

private:
    // Colours are tested a row of tiles at a time, so that no tile is paged in twice however the flood winds.
    void test_band_of(int y) {
        const int band = y / tile_size;
        if (band_tested_[band]) return;
        band_tested_[band] = true;
        mark_matching_pixels(doc_, Rect::at(0, band * tile_size, doc_.width, tile_size), accepted_);
    }

    // Visits the accepted pixels from x on and those just left of it. Gives the first and the last column.
    std::pair<int, int> visit_run(int y, int x) {
        const int left = accepted_.run_start(y, x), end = accepted_.find(y, x, doc_.width, false);
        accepted_.set_run(y, left, end, false);
        flood_.visited.set_run(y, left, end, true);
        flood_.bounds = flood_.bounds.unite({y, left, y + 1, end});
        return {left, end - 1};
    }

    void scan(const FloodSpan& span) {
        test_band_of(span.row);
        const int limit = std::max(span.left, span.right) + 1;  // a seed that was not accepted leaves right < left
        for (int x = span.left; (x = accepted_.find(span.row, x, limit, true)) < limit;) {
            const auto [left, right] = visit_run(span.row, x);
            push_child_spans(span, left, right);
            x = right + 1;
        }
    }

    // Onward, and back again where the run overhangs the one that it was reached from.
    void push_child_spans(const FloodSpan& span, int left, int right) {
        const auto push = [&](int from, int to, int direction) {
            push_span({from, to, left - 1, right + 1, span.row + direction, direction});
        };
        push(left, right, span.direction);
        if (span.parent_right < right) push(span.parent_right + 1, right, -span.direction);
        if (left < span.parent_left) push(left, span.parent_left - 1, -span.direction);
    }

    void push_span(const FloodSpan& span) {
        if (pending_.size() < max_pending_spans) {
            pending_.push_back(span);
        } else {
            flood_.overflow = true;
        }
    }

    const ImageDoc& doc_;
    Flood& flood_;
    BitPlane accepted_;  // in the colour range, and not visited yet
    std::vector<bool> band_tested_;
    std::vector<FloodSpan> pending_;
};

}  // namespace

Result<Flood> flood_fill_from_point(const ImageDoc& doc, Point seed, Progress& progress) {
    Result<Flood> flood = alloc_flood_buffers(doc, 2);
    if (flood) SeedFill(doc, *flood).run(seed, progress);
    return flood;
}

Result<Flood> mark_colour_range_pixels(const ImageDoc& doc, const Rect& rect) {
    Result<Flood> flood = alloc_flood_buffers(doc, 1);
    if (flood) {
        flood->bounds = rect.intersect(doc.bounds());
        mark_matching_pixels(doc, flood->bounds, flood->visited);
    }
    return flood;
}

void mask_flooded_pixels(ImageDoc& doc, const Flood& flood) {
    edit_runs(doc.canvas, flood.bounds, [&](std::span<Pixel> run, int y, int x) {
        for (Pixel& pixel : run) pixel &= flood.visited.at(x++, y) ? colour_bits : ~Pixel{0};
    });
    doc.mask_rect = flood.bounds;
    doc.mask_state = true;
}

}  // namespace velloro
