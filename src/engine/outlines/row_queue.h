// Events by row, the first on top, for a sweep down a fill.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace velloro {

// Events by row, the first on top: a heap of four children to a node, whose sifts go through fewer levels of memory
// than those of a binary heap.
template <class Event>
class RowQueue {
public:
    bool empty() const { return heap_.empty(); }
    size_t size() const { return heap_.size(); }
    const Event& top() const { return heap_.front(); }
    void push(const Event& event) {
        size_t i = heap_.size();
        heap_.push_back(event);
        while (i > 0) {
            const size_t parent = (i - 1) / 4;
            if (heap_[parent].row <= event.row) break;
            heap_[i] = heap_[parent];
            i = parent;
        }
        heap_[i] = event;
    }
    void pop() {
        const Event last = heap_.back();
        heap_.pop_back();
        if (!heap_.empty()) sift_down(0, last);
    }

    // Keeps the events that `keep` holds to, in time in proportion to all of them.
    template <class Keep>
    void keep_only(Keep keep) {
        std::erase_if(heap_, [&](const Event& event) { return !keep(event); });
        for (size_t i = std::min(heap_.size(), heap_.size() / 4 + 1); i-- > 0;) sift_down(i, heap_[i]);
    }

private:
    // Puts the event at i, or below it, where it comes after none of its children.
    void sift_down(size_t i, const Event event) {
        const size_t n = heap_.size();
        for (size_t first = 4 * i + 1; first < n; first = 4 * i + 1) {
            const size_t least = first + 4 <= n ? least_of_four(first) : least_of_few(first, n);
            if (heap_[least].row >= event.row) break;
            heap_[i] = heap_[least];
            i = least;
        }
        heap_[i] = event;
    }
    // The first of the least of a node's four children, chosen without a branch: the lesser of each pair, and then of
    // those two, so that two compares follow one another, not three.
    size_t least_of_four(size_t first) const {
        const auto r0 = heap_[first].row, r1 = heap_[first + 1].row;
        const auto r2 = heap_[first + 2].row, r3 = heap_[first + 3].row;
        const size_t a = r1 < r0 ? first + 1 : first, b = r3 < r2 ? first + 3 : first + 2;
        return std::min(r2, r3) < std::min(r0, r1) ? b : a;
    }
    // Of the fewer children of the last node.
    size_t least_of_few(size_t first, size_t n) const {
        size_t least = first;
        for (size_t k = first + 1; k < n; ++k) least = heap_[k].row < heap_[least].row ? k : least;
        return least;
    }

    std::vector<Event> heap_;
};

}  // namespace velloro
