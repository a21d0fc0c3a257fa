// Wet paint spreading: each loose pixel hands some of its pigment to the palest pixel two steps away.
#include "base/density.h"
#include "engine/brush/grain.h"
#include "engine/brush/walkers.h"
#include "engine/brush/wet_layer.h"
#include "engine/image/undo.h"

namespace velloro {
namespace {

// Fixes the window's height, 2 x 2 + 1 rows, and the margin that centres keep from the picture's
// edge.
constexpr int reach = 2;
constexpr int spread_wetness = 0x41;

// A stored 0 means no paint. Compared as it is, it would count as black and never be paler than
// anything.
constexpr Pixel fill_empty(Pixel wet) { return wet == 0 ? empty_wet_pixel : wet; }

// Paint that goes diagonally lands a knight's move away, on whichever side the grain is higher.
struct Direction {
    // Offsets are row first, then column. This pixel's paleness is judged, though diagonal paint
    // does not land there.
    Point looks_at;
    Point lands_on;
    Point or_on;
};

// With both landing places alike, the grain has no say in where the paint lands.
constexpr Direction straight(Point offset) { return {offset, offset, offset}; }

using Directions = std::array<Direction, 4>;
constexpr Directions orthogonals{straight({-2, 0}), straight({0, 2}), straight({2, 0}), straight({0, -2})};
constexpr Directions diagonals{{
    {{-2, -2}, {-2, -1}, {-1, -2}},
    {{-2, 2}, {-1, 2}, {-2, 1}},
    {{2, 2}, {2, 1}, {1, 2}},
    {{2, -2}, {1, -2}, {2, -1}},
}};

// One pass, with a window of five rows that slides down the picture.
class DiffusionPass {
public:
    // The centres must lie at least two pixels inside the picture, since the window reads that far
    // around them.
    DiffusionPass(ImageDoc& doc, const Rect& centres)
        : doc_(doc), centres_(centres), left_(centres.left - reach), mode_(mask_mode_of(doc)) {}

    // What the pass does to the last four rows of the window is dropped.
    void run() {
        // Loads all but the last row of the first window. With top 10, rows 8 to 11 are read here;
        // the loop then reads row 12, spreads row 10 and writes row 8, whose slot row 13 takes
        // next.
        for (int y = centres_.top - reach; y < centres_.top + reach; ++y) read_row(y);
        for (int y = centres_.top; y < centres_.bottom; ++y) {
            read_row(y + reach);
            // Choices and amounts come from the state before the pass, so paint moved in this pass
            // is not moved again by it.
            const std::vector<Pixel>& before = row(y).before;
            for (int x = centres_.left; x < centres_.right; ++x) {
                const Pixel wet = before[x - left_];
                if (wet != 0 && (wet & wet_mark_bit) == 0) spread({y, x});
            }
            // Row y - 2 is final now: centres further down reach up no more than two rows.
            write_row(y - reach);
        }
    }

private:
    struct Row {
        std::vector<Pixel> before;
        std::vector<Pixel> after;
        std::vector<Pixel> canvas;  // only under a mask
    };

    struct Choice {
        int paleness = 2;  // less is not worth the move
        const Direction* direction = nullptr;
    };

    // Five consecutive rows get five different slots. y must not be negative: converted to
    // unsigned, -1 would share slot 0 with row 0.
    Row& row(int y) { return window_[y % window_.size()]; }
    Pixel before(Point p) { return fill_empty(row(p.v).before[p.h - left_]); }
    int weight(Point p) { return mode_ == MaskMode::none ? 255 : mask_weight(mode_, row(p.v).canvas[p.h - left_]); }
    int grain(Point p) const { return grain_.at(p.v + grain_offset_.v, p.h + grain_offset_.h); }

    void read_row(int y) {
        Row& next = row(y);
        next.before.resize(centres_.width() + 2 * reach);
        read_pixel_row(doc_.wet_store, y, left_, next.before);
        // Changes gather in this copy, and write_row finds them by comparing the two.
        next.after = next.before;
        if (mode_ == MaskMode::none) return;
        next.canvas.resize(next.before.size());
        read_pixel_row(doc_.canvas, y, left_, next.canvas);
    }

    // Only what changed, so that tiles which the paint never reaches stay empty.
    void write_row(int y) {
        const Row& done = row(y);
        size_t first = 0, end = done.after.size();
        // Has to come before the two loops, which stop only at a difference.
        if (done.after == done.before) return;
        while (done.after[first] == done.before[first]) ++first;
        while (done.after[end - 1] == done.before[end - 1]) --end;
        write_pixel_row_undoable(doc_, y, left_ + first, std::span(done.after).subspan(first, end - first));
    }

    // Paleness is the largest gain in any one channel. On a tie the direction listed first stays.
    Choice palest(Point p, const Directions& directions) {
        const Pixel own = before(p);
        Choice best;
        for (const Direction& direction : directions) {
            const Pixel other = before(p + direction.looks_at);
            int paleness =
                std::max({red_of(other) - red_of(own), green_of(other) - green_of(own), blue_of(other) - blue_of(own)});
            // Higher grain at the far pixel attracts paint: a gain of 10 with grain 20 higher
            // counts as 20. Gains of 4 or less ignore the grain, so it cannot set even paint
            // moving by itself.
            if (paleness > 4) paleness += (grain(p + direction.looks_at) - grain(p)) / 2;
            if (paleness > best.paleness) best = {paleness, &direction};
        }
        return best;
    }

    void spread(Point from) {
        if (weight(from) == 0) return;
        const Choice orthogonal = palest(from, orthogonals), diagonal = palest(from, diagonals);
        // A diagonal must win by more than a quarter: against 8, 10 is not enough but 11 is. If
        // neither found a direction, both stand at 2 and the null one of the orthogonals is taken.
        const Direction* way = (4 * diagonal.paleness > 5 * orthogonal.paleness ? diagonal : orthogonal).direction;
        if (!way) return;

        const Point to = from + (grain(from + way->or_on) > grain(from + way->lands_on) ? way->or_on : way->lands_on);
        std::array<int, 3> moved;
        // Moves 6/16 of the difference in density to the landing pixel, rounded down. Densities
        // 100 and 0 become 63 and 37, so the two never change places. A channel in which the
        // source is no denser stays put.
        for (int i = 0; i < 3; ++i)
            moved[i] = (std::max(0, density(before(from), i) - density(before(to), i)) * 6) >> 4;
        add_pigment(from, moved, -1);
        add_pigment(to, moved, +1);
    }

    // Channel 0 is the lowest byte of the pixel.
    int density(Pixel pixel, int channel) const { return tables_.dtab_offsets[pixel >> 8 * channel & 0xFF]; }

    void add_pigment(Point p, const std::array<int, 3>& amounts, int sign) {
        const int by_mask = weight(p);
        if (by_mask == 0) return;
        // Works on the row's new state, as one pixel may give paint and also receive it from
        // several others.
        Pixel& wet = row(p.v).after[p.h - left_];
        const Pixel old = fill_empty(wet);
        Pixel changed = 0;
        for (int i = 0; i < 3; ++i) changed |= tables_.value_of(density(old, i) + sign * amounts[i]) << 8 * i;
        // A partial mask lets through only its share of the change; 257 stretches the weight from
        // 0..255 to 0..65535.
        wet = with_mask(by_mask == 255 ? changed : blend_rgb(old, changed, by_mask * 257), spread_wetness);
    }

    ImageDoc& doc_;
    const Rect centres_;
    const int left_;
    const MaskMode mode_;
    const Grain& grain_ = grain_buffer();
    const Point grain_offset_ = grain_offset();
    const DensityTables& tables_ = density_tables();
    std::array<Row, 2 * reach + 1> window_;
};

}  // namespace

Rect diffuse_wet_layer(ImageDoc& doc, const Rect& rect, int radius) {
    // Each pass carries paint two pixels at most, so radius 3 widens the rect by 6 each way.
    const Rect region = rect.inset(-reach * radius, -reach * radius).intersect(doc.bounds());
    if (!doc.wet_present || !doc.wet_holds_paint || region.empty()) return rect;
    doc.wet_rect = doc.wet_rect.unite(region);

    const Rect centres = region.intersect(doc.bounds().inset(reach, reach));
    // A new pass object reads the layer afresh, and so continues from what the pass before has
    // written.
    for (int pass = 0; pass < radius && !centres.empty(); ++pass) DiffusionPass(doc, centres).run();
    return region;
}

}  // namespace velloro
