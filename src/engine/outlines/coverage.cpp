#include "engine/outlines/coverage.h"

#include <bit>
#include <utility>

namespace velloro {
namespace {

constexpr int quarters = 4;  // samples across a pixel, and down it

// Positions are in quarter pixels, with 16 bits of fraction.
int64_t round_up(int64_t position) { return (position + fixed_one - 1) >> 16; }

struct ScanEdge {
    int first_row;
    int end_row;
    int64_t x;
    int64_t step;  // of x, for each quarter row
};

void add_scan_edge(FixedPoint top, FixedPoint bottom, int rows, std::vector<ScanEdge>& edges) {
    if (top.y > bottom.y) std::swap(top, bottom);
    const int64_t top_y = int64_t{top.y} * quarters;
    const int64_t first_row = std::max<int64_t>(round_up(top_y), 0);
    const int64_t end_row = std::min<int64_t>(round_up(int64_t{bottom.y} * quarters), rows);
    if (first_row >= end_row) return;

    const int64_t run = (int64_t{bottom.x} - top.x) * fixed_one, rise = int64_t{bottom.y} - top.y;
    const int64_t step = (run + (run < 0 ? -(rise / 2) : rise / 2)) / rise;
    const int64_t x = int64_t{top.x} * quarters + ((step * (first_row * fixed_one - top_y) + fixed_half) >> 16);
    edges.push_back({static_cast<int>(first_row), static_cast<int>(end_row), x, step});
}

// The edges that cross a quarter row of the image, the first to start coming first.
std::vector<ScanEdge> build_edge_table(const Outline& outline, int rows) {
    std::vector<ScanEdge> edges;
    for_each_contour(outline, [&](const Outline& contour) {
        for (int i = 0; i < contour.count(); ++i) add_scan_edge(contour.points[i], contour.points[i + 1], rows, edges);
    });
    std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.first_row < b.first_row; });
    return edges;
}

// Gathers one row of pixels. A crossing flips the bit of its quarter column, so the crossings come out in order without
// being sorted, however many there are.
class CoverageCounters {
public:
    explicit CoverageCounters(int width)
        : columns_(width * quarters), crossings_(columns_ / 64 + 1), changes_(width + 2), coverage_(width + 2) {}

    void cross(int64_t x) {
        const int column = static_cast<int>(std::clamp<int64_t>(round_up(x), 0, columns_));
        crossings_[column / 64] ^= uint64_t{1} << column % 64;
        first_ = std::min(first_, column);
        last_ = std::max(last_, column);
    }

    void end_quarter_row() {
        if (first_ > last_) return;
        int sign = 1;
        for (int word = first_ / 64; word <= last_ / 64; ++word) {
            for (uint64_t bits = std::exchange(crossings_[word], 0); bits != 0; bits &= bits - 1) {
                const int column = word * 64 + std::countr_zero(bits);
                changes_[column / quarters] += sign * (quarters - column % quarters);
                changes_[column / quarters + 1] += sign * (column % quarters);
                sign = -sign;
            }
        }
    }

    void flush(int y, const CoverageRow& row) {
        if (first_ > last_) return;
        int left = std::exchange(first_, fixed_max) / quarters;
        int right = std::exchange(last_, 0) / quarters + 2;
        int8_t* const changes = changes_.data();
        uint8_t* const coverage = coverage_.data();
        uint8_t level = 0;
        for (int x = left; x < right; ++x) coverage[x] = level += changes[x];
        std::fill(changes + left, changes + right, 0);

        while (left < right && coverage[left] == 0) ++left;
        while (left < right && coverage[right - 1] == 0) --right;
        if (left < right) row(y, left, {coverage + left, coverage + right});
    }

private:
    int columns_;
    std::vector<uint64_t> crossings_;
    std::vector<int8_t> changes_;  // how much more a pixel is covered than the one before it
    std::vector<uint8_t> coverage_;
    int first_ = fixed_max;  // the quarter columns crossed in this row of pixels
    int last_ = 0;
};

}  // namespace

void scan_outline(const Outline& outline, int width, int height, const CoverageRow& row) {
    const std::vector<ScanEdge> edges = build_edge_table(outline, height * quarters);
    if (edges.empty()) return;

    CoverageCounters counters(width);
    std::vector<ScanEdge> active;
    auto next = edges.begin();
    for (int y = next->first_row / quarters; next != edges.end() || !active.empty(); ++y) {
        for (int k = y * quarters; k < (y + 1) * quarters; ++k) {
            for (; next != edges.end() && next->first_row == k; ++next) active.push_back(*next);
            for (ScanEdge& edge : active) {
                counters.cross(edge.x);
                edge.x += edge.step;
            }
            counters.end_quarter_row();
            std::erase_if(active, [&](const ScanEdge& edge) { return edge.end_row == k + 1; });
        }
        counters.flush(y, row);
    }
}

}  // namespace velloro
