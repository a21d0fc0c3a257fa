// The subpaths whose bounds may hold a subpath, found among many without reading them all.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/outlines/outline.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_pairs.h"

namespace velloro {

// The bounds of BoundsBySize, the nearest few to those asked for read one after another, and the rest so too until such
// reads come to their number, and from then on searched in a tree: each node splits its bounds at the middle of one of
// their four sides or of their places in size, or of their extents, and keeps the extremes of those below it and the
// greatest extents, so that a search passes over every node whose bounds cannot hold the subpath, or that reach less
// far than it across, down or along a diagonal, or whose places lie outside those asked for. Of each seven levels one
// splits by each side and one by the place, so that a search meets at most about n^(6/7) of n nodes, besides those that
// do hold it, and two by the widest spread of the sides and the extents: where the bounds lie over one another, as
// those of bars at all angles, the extents tell them apart. Where the bounds are spread over the fill, as where many
// small subpaths lie on one another or long ones lie across each other, a search meets about the log of their number.
// The tree also keeps the least and the greatest x + y and x - y of each subpath, which hold every vertex of one inside
// it, widened by twice the on-edge distance, so that subpaths turned about one middle, whose bounds hold one another's,
// are passed over without a test. A subpath inside another also has a point inside it, within the bounds and the
// diagonals of both: so of many small subpaths close together, those that only lie within the distance of one another
// are passed over too.
class BoundsTree {
public:
    // Of `searches` to come, where they are known: where no more are left than reading every bound for each costs, in
    // the meter, as much as building, the tree is not built and they read one after another.
    BoundsTree(const std::vector<Outline>& subpaths, const BoundsBySize& bounds, size_t searches = SIZE_MAX);
    // Where some searches ask only for those that `marked` marks, by place: each node keeps the least and the greatest
    // of those below it, so that such a search passes over every node that has none in the places asked for, as many
    // large subpaths that are not marked, about a few that are.
    BoundsTree(const std::vector<Outline>& subpaths, const BoundsBySize& bounds, size_t searches,
               const std::vector<bool>& marked);

    // As BoundsBySize::last_holding, with no budget: of the listed subpaths from `first` to before `end`, the place of
    // the nearest to `end` whose bounds hold the subpath's own and that it lies inside, by the rule, or SIZE_MAX. Each
    // bound read counts one in the tests' meter, and so does each node met and each vertex of the subpath whose
    // diagonals are worked out; building the tree counts two for each bound and each level, and one for each vertex.
    size_t last_holding(size_t subpath, const LongRect& own_bounds, size_t first, size_t end, SubpathTests& tests) {
        return holding(subpath, own_bounds, first, end, tests, AnyListed{});
    }
    // The same, adding to `weighed` the weight, by place, of each that it tests or keeps to test.
    size_t last_holding(size_t subpath, const LongRect& own_bounds, size_t first, size_t end, SubpathTests& tests,
                        const std::vector<uint8_t>& weights, uint64_t& weighed) {
        return holding(subpath, own_bounds, first, end, tests, WeighedListed{weights, weighed});
    }
    // The same of those listed that the tree's marks mark.
    size_t last_marked_holding(size_t subpath, const LongRect& own_bounds, size_t first, size_t end,
                               SubpathTests& tests) {
        return holding(subpath, own_bounds, first, end, tests, MarkedListed{*marked_});
    }
    // What the bounds read one after another before the tree and building it counted in the meter: no more than one
    // for each bound, and the building, whatever the searches meet.
    uint64_t overhead_units() const { return read_ + build_units_; }
    // Whether the searches have come to reading more than building the tree takes, and it is built.
    bool built() const { return built_; }
    // Of more searches to come than it was told.
    void expect(size_t more) {
        if (searches_ != SIZE_MAX) searches_ += more;
    }
    // Asks for what a search for the subpath to before `end` reads first, ahead of it: the subpath's own bounds and
    // vertices, and the nearest bounds by size.
    void ask_ahead(const Outline& own, size_t end) const;

private:
    // Four numbers compared at once. Which of a node's numbers passes it over changes from one node to the next, so
    // that a branch for each is mostly guessed wrong; one for all is guessed wrong as often as the node is.
    typedef int32_t Four __attribute__((vector_size(16)));
    // The four numbers from `offset` on, read from the object's bytes in one load.
    static Four four_at(const void* object, size_t offset) {
        Four v;
        std::memcpy(&v, static_cast<const char*>(object) + offset, sizeof v);
        return v;
    }
    // Whether no lane of a comparison holds.
    static bool none(Four failed) {
#ifdef __SSE2__
        // The top bit of each byte, gathered in one step.
        return _mm_movemask_epi8(reinterpret_cast<__m128i>(failed)) == 0;
#else
        uint64_t halves[2];
        std::memcpy(halves, &failed, sizeof halves);
        return (halves[0] | halves[1]) == 0;
#endif
    }
    // A bound as the tree keeps it: its sides widened, and its least and greatest x + y and x - y, widened and halved,
    // rounded outwards, so that each fits in 32 bits. The least come first, then the greatest.
    struct Box {
        int32_t top, left, sum_low, difference_low;
        int32_t bottom, right, sum_high, difference_high;
        // Whether this one, or the extremes of those below a node, may hold what is asked.
        Four least() const { return four_at(this, offsetof(Box, top)); }
        Four greatest() const { return four_at(this, offsetof(Box, bottom)); }
        bool reaches(Four least_asked, Four greatest_asked) const {
            return none((least() > least_asked) | (greatest_asked > greatest()));
        }
        void take_in(const Box& b);
    };
    struct Entry {
        Box box;
        uint32_t place;    // in size
        uint32_t subpath;  // its index among the subpaths, read for its test
    };
    // How far a bound reaches across, down and across each diagonal, at most INT32_MAX: what holds a subpath reaches
    // as far as it asks, each way.
    struct Extents {
        int32_t across, down, across_sum, across_difference;
        // The four in one load.
        Four all() const { return four_at(this, offsetof(Extents, across)); }
    };
    static_assert(offsetof(Box, difference_low) == 3 * sizeof(int32_t) && offsetof(Box, bottom) == sizeof(Four) &&
                  offsetof(Box, difference_high) == sizeof(Four) + 3 * sizeof(int32_t));
    static_assert(offsetof(Extents, across_difference) == 3 * sizeof(int32_t));
    static Extents extents_of(const Box& box);
    static Extents greatest(const Extents& a, const Extents& b);
    // A line of memory, which a search reads at once.
    struct alignas(64) Node {
        Box box;             // the extremes of its bounds
        Extents extents;     // the greatest of its bounds'
        uint32_t low, high;  // the least and the greatest place in size
        uint32_t first;      // the first of its two children, or of a leaf's bounds in the tree's order
        uint32_t count;      // a leaf's bounds, or none for a node with children
        // Its least and greatest place, its first and its count, compared at once.
        Four places() const { return four_at(this, offsetof(Node, low)); }
    };
    static_assert(offsetof(Node, count) == offsetof(Node, low) + 3 * sizeof(uint32_t));
    // The nodes from a start on two lines of memory, so that a node's two children, which a search reads together,
    // come in one pair of lines, as the memory fetches them; the root's pair holds it alone.
    template <typename T>
    struct PairedLines {
        typedef T value_type;
        static constexpr std::align_val_t alignment{2 * sizeof(Node)};
        PairedLines() = default;
        template <typename U>
        PairedLines(const PairedLines<U>&) {}
        T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), alignment)); }
        void deallocate(T* p, size_t) { ::operator delete(p, alignment); }
        bool operator==(const PairedLines&) const = default;
    };

    // Which of the listed a search may find, by place.
    struct AnyListed {
        bool operator()(size_t) const { return true; }
    };
    struct MarkedListed {
        const std::vector<bool>& marked;
        bool operator()(size_t k) const { return marked[k]; }
    };
    struct WeighedListed {
        const std::vector<uint8_t>& weights;
        uint64_t& weighed;
        bool operator()(size_t k) const { return weighed += weights[k], true; }
    };
    template <typename Wanted>
    size_t holding(size_t subpath, const LongRect& own_bounds, size_t first, size_t end, SubpathTests& tests,
                   Wanted listed_wanted);
    // The subpath's diagonals, halved and rounded outwards: widened by `reach` first, or for a negative one, as a
    // search asks them of what may hold the subpath.
    static void set_diagonals(Box& box, const Outline& subpath, int64_t reach);
    // Counts `work` in the meter as it goes, a level at a time, so that a stop is seen while a large tree is built.
    void build(NestingWork& meter, uint64_t work);
    // The bounds while the tree is built: what each may be split by, its sides, its extents and its place, each key in
    // a row of its own by entry, so that a level's split reads only its own key; and the entries in two rows: a node's
    // lie in the row of its level's parity, and its split puts them in the other in their new order, from their keys
    // above their places among them. A leaf's entries end in the first.
    static constexpr int key_count = 9;
    struct Splitting {
        std::array<std::unique_ptr<int32_t[]>, key_count> keys;
        std::array<std::unique_ptr<uint32_t[]>, 2> entries;
        std::unique_ptr<uint64_t[]> order;  // a node's keys above their places, while it is split
    };
    void build(Splitting& splitting, SaidWork& said, uint32_t node, uint32_t begin, uint32_t end, int level);
    // The extremes of a node, from those of its bounds or of its children.
    void take_in_below(Node& node) const;

    const std::vector<Outline>& subpaths_;
    const BoundsBySize& bounds_;
    uint64_t read_ = 0;  // bounds read one after another beyond the nearest, before the tree
    size_t searches_;    // still to come, with the one under way
    bool built_ = false;
    uint64_t build_units_ = 0;
    std::vector<Node, PairedLines<Node>> nodes_;  // the root, the other of its pair, then each node's children
    const std::vector<bool>* marked_ = nullptr;
    std::vector<std::array<uint32_t, 2>> marked_places_;  // by node, the least and the greatest marked, if any
    std::vector<Entry> entries_;  // in the tree's order, and in a leaf by place, the greatest first
    // What is left to look at in a search, by the greatest place that it may hold, above: a node, or the bounds kept of
    // a leaf (top bit). The greatest of those kept since the last was taken stays out of the heap, as it is mostly the
    // next taken.
    class Queue {
    public:
        void clear() { heap_.clear(), holding_ = false; }
        bool empty() const { return !holding_ && heap_.empty(); }
        void push(uint64_t key);
        uint64_t take();

    private:
        void to_heap(uint64_t key);

        std::vector<uint64_t> heap_;
        uint64_t held_ = 0;
        bool holding_ = false;
    };
    Queue queue_;
    // The bounds of a leaf that a search keeps to test, from the first of the leaf's, by their places in it: as they
    // lie by place, only the next of them is in the queue at a time, under its own place, so that those after the one
    // found never go in.
    struct Kept {
        uint32_t first, places;
        uint32_t next() const { return first + static_cast<uint32_t>(std::countr_zero(places)); }
    };
    std::vector<Kept> kept_;
};

// How much testing pairs by the tree may take, for each edge of the fill and each level of the edges, where the way is
// left to the nesting, and the grid's tests would meet too much, or the sweep took off half of what it met: about as
// much as the sweep takes.
inline constexpr uint64_t tree_pair_work = 4;

// The subpath around each after those settled so far, by testing it against those before it in size whose bounds may
// hold it, from the nearest, found in `tree`, of the bounds of the subpaths in `order`: the first it lies inside, by
// the rule. It stops after a subpath where the searches so far have met more than the budget, or more than their
// share of it, by the subpaths searched, and a 4096th of it besides, and those searched so far are settled: so it
// takes no more than the budget, one search and the building of the tree, and where each search meets more than its
// share, as where many holes lie in a side that runs up and down, it stops soon. The bounds read one after another
// before the tree is built count apart with its building, as they come to no more than one for each. The searches go
// by size; where `ranks_by_start` gives the ranks in the order of where the subpaths begin down the fill, as the sweep
// numbers them, those after the tree is built go in that order, since neighbours there read much the same nodes and
// edges, and past the caches' size waiting for those is most of a search's time. The tree is the caller's, to be
// searched again.
AroundSoFar around_by_tree(const std::vector<Outline>& subpaths, const std::vector<size_t>& order,
                           const std::vector<bool>& flat, SubpathTests& tests, BoundsTree& tree, uint64_t budget,
                           AroundSoFar so_far, const std::vector<uint32_t>* ranks_by_start = nullptr);

}  // namespace velloro
