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
            // The first of the least of the children, chosen without a branch.
            size_t least = first;
            auto row = heap_[first].row;
            for (size_t k = first + 1; k < std::min(first + 4, n); ++k) {
                const bool less = heap_[k].row < row;
                least = less ? k : least;
                row = less ? heap_[k].row : row;
            }
            if (row >= event.row) break;
            heap_[i] = heap_[least];
            i = least;
        }
        heap_[i] = event;
    }

    std::vector<Event> heap_;
};

}  // namespace velloro
