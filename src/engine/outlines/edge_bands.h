// The edges of one subpath listed by uniform bands across it, so that a test of a point or an edge meets only the
// edges that reach its bands: cheap to list, and cheap to test against where the edges spread over the bands, but a
// band may hold most of them (a tall side that zigzags, a comb of tiny teeth), or many (a circle of many edges, whose
// bands are no thinner than about the on-edge distance that widens each edge).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_edges.h"
#include "engine/outlines/subpath_nesting.h"

namespace velloro {

class EdgeBands {
public:
    // What it lists comes from `memory`, as where many small subpaths each keep a few edges.
    explicit EdgeBands(const Outline& contour, std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    // A subpath of fewer edges has one band, which lists them all in order, and no blocks.
    static constexpr int one_band = 8;

    // As SubpathEdges's tests of the same names.
    Place place(FixedPoint p, int64_t distance) const;
    bool contains(FixedPoint p) const;
    bool crossed_by(FixedPoint a, FixedPoint b, int64_t distance) const;
    // What the first edge met that comes within the distance of the one from a to b does: nothing, where none does, and
    // then b lies on the same side of the subpath as a, and on none of its edges; it crosses that one; or it only
    // touches it, which leaves the edges after it to crossed_by. It meets the edges of the same bands as crossed_by.
    enum class Meeting : uint8_t { none, crosses, touches };
    Meeting first_met(FixedPoint a, FixedPoint b, int64_t distance) const;

    // How many edges the tests have met so far, each block of them passed over whole as one.
    uint64_t met() const { return met_; }
    // At most how many edges the tests of the subpath's vertices and edges meet: for the vertex at a and the edge from
    // a to b, those of a's band, where the bands reach a, and those of the bands from a's to b's. The bands go down as
    // y does, so that those of an edge's ends are the first and last it reaches, and each vertex's is found once.
    uint64_t met_by_edges(const Outline& subpath) const;
    // At most how many edges crossed_by meets for the edge from a to b: those of the bands from a's to b's.
    uint64_t met_by_edge(FixedPoint a, FixedPoint b) const {
        return listed_before(band(std::max(a.y, b.y)) + 1) - listed_before(band(std::min(a.y, b.y)));
    }
    // At most how many edges `contains` meets, for any point.
    uint64_t contains_work() const { return most_in_band_; }
    // How many edges the bands list in all, each as often as it is listed.
    uint64_t listed() const { return listed_before(bands_); }

private:
    bool covers(FixedPoint p) const {
        const LongRect& r = contour_.bounds;
        return p.y >= top_ && p.y < top_ + height_ && p.x >= int64_t{r.left} - on_edge_distance &&
               p.x <= int64_t{r.right} + on_edge_distance;
    }
    // (y - top_) * bands_ / height_, within the bands. Of a few bands, as most small subpaths have, it is told by where
    // each after the first begins. Else, as a division takes far longer than the rest of a test of an edge, the
    // quotient comes of a product with the inverse, which is off by at most one, and a step back or on.
    int band(int64_t y) const {
        if (bands_ <= few_bands) return int{y >= band_tops_[0]} + int{y >= band_tops_[1]} + int{y >= band_tops_[2]};
        const int64_t n = (y - top_) * bands_;
        if (n <= 0) return 0;
        auto q = static_cast<int64_t>(static_cast<double>(n) * inverse_height_);
        q -= q * height_ > n;
        q += (q + 1) * height_ <= n;
        return static_cast<int>(std::min<int64_t>(q, bands_ - 1));
    }
    // The bounds of the edges of each block of so many in the order each band lists them, from its first, and of
    // each whole part of so many blocks, of so many such parts, and so on, so that a test passes over a block or a
    // part that lies wholly away from what it looks for. Where a block's edges follow one another along the subpath, a
    // chain, the ray of a point before it across crosses them an odd number of times just where the chain's ends lie on
    // either side of the point's row, so such a block is passed over by the even-odd rule too.
    struct Block {
        int32_t left, top, right, bottom;
        int32_t first_y, last_y;  // of the chain's ends
        bool chain;
        bool far_from(FixedPoint p, int64_t distance) const;
        bool off_ray(FixedPoint p) const;
        // The block's edges that the ray beyond the point crosses are none, or told at once: an odd number or not.
        bool ray_told(FixedPoint p, bool& odd) const;
    };
    static constexpr int level_bits = 5;
    static constexpr size_t block = size_t{1} << level_bits;
    static constexpr size_t max_levels = 64 / level_bits;
    // How many edges a part of the level spans, the blocks being the level 0.
    static constexpr size_t size_of(size_t level) { return size_t{1} << (level_bits * (level + 1)); }
    template <class Entry>
    void bound_blocks(Entry entry);
    template <class Entry>
    Block bound_edges(Entry entry, size_t at, size_t end) const;
    template <class Visit, class Misses>
    bool any_in_band(int k, Visit visit, Misses misses) const;
    template <class Entry, class Visit, class Misses>
    bool walk(int k, Entry entry, Visit& visit, Misses& misses) const;
    // How many edges the bands before this one list.
    uint64_t listed_before(int k) const {
        return bands_ == 1 ? static_cast<uint64_t>(k) * static_cast<uint64_t>(contour_.count()) : starts_[k];
    }

    const Outline& contour_;
    static constexpr int few_bands = 4;
    int bands_ = 1;
    int64_t top_ = 0, height_ = 1;
    double inverse_height_ = 1;
    // Where there are no more than a few bands, the least y of each after the first, or one beyond any y.
    std::array<int64_t, few_bands - 1> band_tops_{INT64_MAX, INT64_MAX, INT64_MAX};
    std::pmr::vector<size_t> starts_;  // where each band's edges begin in edges_, where there is more than one band
    std::pmr::vector<uint32_t> edges_;
    struct Level {
        std::vector<Block> parts;
        std::vector<uint32_t> first;  // of each band, and the end
    };
    struct Blocks {
        std::vector<Level> levels;  // the blocks, then parts of so many blocks, of so many of those, and so on
    };
    std::unique_ptr<const Blocks> blocks_;  // none for a few edges
    uint64_t most_in_band_ = 0;
    mutable uint64_t met_ = 0;
};

}  // namespace velloro
