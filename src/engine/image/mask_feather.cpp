// Feathering: a box blur of the mask bytes, twice over for all but the smallest radii.
#include "base/vectorise.h"
#include "engine/image/image_doc.h"
#include "engine/image/mask.h"
#include "resources/outlines/mask.h"

namespace velloro {
namespace {

constexpr int two_pass_radius = 3;
constexpr int two_pass_percent = 71;  // two boxes of this share of the radius spread as far as one of all of it

// Divides a sum of mask bytes by the size of the window, truncating. The half keeps rounding errors off the steps.
class BoxMean {
public:
    explicit BoxMean(int window) : factor_(1.0 / window) {}
    int operator()(int sum) const { return static_cast<int>((sum + 0.5) * factor_); }

private:
    double factor_;
};

VELLORO_VECTORISED void take_mask_bytes(std::span<const Pixel> run, uint8_t* __restrict bytes) {
    for (size_t i = 0; i < run.size(); ++i) bytes[i] = static_cast<uint8_t>(mask_of(run[i]));
}

VELLORO_VECTORISED void put_window_means(const int* __restrict totals, int window, std::span<uint8_t> means) {
    const BoxMean mean(window);
    for (size_t i = 0; i < means.size(); ++i) means[i] = static_cast<uint8_t>(mean(totals[i + window] - totals[i]));
}

VELLORO_VECTORISED void put_mask_means(const int* __restrict sums, int window, std::span<Pixel> run) {
    const BoxMean mean(window);
    for (size_t i = 0; i < run.size(); ++i) run[i] = with_mask(run[i], mean(sums[i]));
}

VELLORO_VECTORISED void add_row(const uint8_t* __restrict row, int sign, std::span<int> sums) {
    for (size_t i = 0; i < sums.size(); ++i) sums[i] += sign * row[i];
}

// One blur of an area, along the rows and then down the columns. It goes down the picture once, keeping the rows under
// its window, and takes what lies beyond the picture to repeat the edge.
class BoxPass {
public:
    BoxPass(ImageDoc& doc, const Rect& area, int radius)
        : doc_(doc),
          radius_(radius),
          window_(2 * radius + 1),
          area_(area.intersect(doc.bounds())),
          reach_(area.inset(-radius, -radius).intersect(doc.bounds())),
          next_row_(reach_.top),
          rows_(std::min(window_, reach_.height()), std::vector<uint8_t>(reach_.width())),
          totals_(area_.width() + window_),
          sums_(reach_.width()) {}

    // Calls row_done() after each row, and gives up when that returns false.
    template <class RowDone>
    bool run(RowDone row_done) {
        for (int y = area_.top - radius_; y < area_.top + radius_; ++y) add_row(source_row(y), 1, sums_);
        for (int y = area_.top; y < area_.bottom; ++y) {
            add_row(source_row(y + radius_), 1, sums_);
            edit_runs(doc_.canvas, row_rect(y),
                      [&](std::span<Pixel> run, int, int x) { put_mask_means(&sums_[x - reach_.left], window_, run); });
            add_row(source_row(y - radius_), -1, sums_);
            if (!row_done()) return false;
        }
        return true;
    }

private:
    Rect row_rect(int y) const { return {y, reach_.left, y + 1, reach_.right}; }
    std::vector<uint8_t>& kept_row(int y) { return rows_[y % rows_.size()]; }

    // Row y as the blur along the rows leaves it.
    const uint8_t* source_row(int y) {
        y = std::clamp(y, reach_.top, reach_.bottom - 1);
        for (; next_row_ <= y; ++next_row_) {
            std::vector<uint8_t>& row = kept_row(next_row_);
            read_runs(doc_.canvas, row_rect(next_row_),
                      [&](std::span<const Pixel> run, int, int x) { take_mask_bytes(run, &row[x - reach_.left]); });
            if (next_row_ >= area_.top && next_row_ < area_.bottom) blur_along(row);
        }
        return kept_row(y).data();
    }

    void blur_along(std::span<uint8_t> row) {
        int* totals = totals_.data();
        int total = 0;
        for (int x = area_.left - radius_; x < reach_.left; ++x) *++totals = total += row.front();
        for (const uint8_t byte : row) *++totals = total += byte;
        for (int x = reach_.right; x < area_.right + radius_; ++x) *++totals = total += row.back();
        put_window_means(totals_.data(), window_, row.subspan(area_.left - reach_.left, area_.width()));
    }

    ImageDoc& doc_;
    int radius_;
    int window_;
    Rect area_;
    Rect reach_;  // what the window covers on its way
    int next_row_;
    std::vector<std::vector<uint8_t>> rows_;  // a ring
    std::vector<int> totals_;                 // of the first i bytes of a row
    std::vector<int> sums_;                   // of each column, over the rows under the window
};

}  // namespace

Rect feather_mask(ImageDoc& doc, const Rect& rect, Fixed radius, Progress& progress) {
    const int whole = std::max(fixed_floor(radius), 0);
    const Rect inside = rect.intersect(doc.bounds());
    if (whole == 0 || inside.empty()) return inside;

    const int passes = whole < two_pass_radius ? 1 : 2;
    const int box = passes == 1 ? whole : whole * two_pass_percent / 100;
    const auto grown = [&](int boxes) { return inside.inset(-whole - boxes * box, -whole - boxes * box); };
    const Rect changed = grown(passes).intersect(doc.bounds());

    const ProgressScope scope(progress, Message::feathering);
    int rows_done = 0;
    const auto row_done = [&] {
        progress.step(++rows_done, passes * changed.height());
        return !progress.stop_requested();
    };
    for (int pass = 0; pass < passes; ++pass) {
        if (!BoxPass(doc, grown(pass), box).run(row_done)) break;
    }
    return changed;
}

}  // namespace velloro
