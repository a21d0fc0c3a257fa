// The program's own quicksort. It is not stable, and halftone papers depend on just how it orders equal elements.
#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace velloro {
namespace sort_detail {

// Ranges up to this long are left to the insertion pass.
inline constexpr ptrdiff_t short_range = 10;

template <class T, class After>
void order_three(T& a, T& b, T& c, After& after) {
    if (after(a, b)) {
        if (!after(c, b)) return std::swap(a, c);
        if (after(a, c)) std::swap(a, c);
        std::swap(a, b);
    } else if (after(b, c)) {
        if (after(a, c)) std::swap(a, c);
        std::swap(b, c);
    }
}

// The parts below and above the median of three.
template <class T, class After>
std::pair<std::span<T>, std::span<T>> partition(std::span<T> range, After& after) {
    T& pivot = range[1];
    std::swap(pivot, range[(range.size() - 1) / 2]);
    order_three(range.front(), pivot, range.back(), after);

    size_t up = 2, down = range.size() - 1;
    for (;; ++up) {
        while (after(pivot, range[up])) ++up;
        --down;
        while (after(range[down], pivot)) --down;
        if (down <= up) break;
        std::swap(range[up], range[down]);
    }
    std::swap(pivot, range[down]);
    return {range.first(down), range.subspan(up)};
}

}  // namespace sort_detail

// after(a, b) says whether a belongs after b.
template <class T, class After>
void sort_far_array(std::span<T> items, After after) {
    std::vector<std::span<T>> pending{items};
    while (!pending.empty()) {
        const std::span<T> range = pending.back();
        pending.pop_back();
        if (std::ssize(range) <= sort_detail::short_range) continue;
        auto [larger, smaller] = sort_detail::partition(range, after);
        if (larger.size() <= smaller.size()) std::swap(larger, smaller);
        pending.push_back(larger);
        pending.push_back(smaller);
    }

    for (auto item = items.end(); item != items.begin();) {
        --item;
        const auto place = std::find_if(item + 1, items.end(), [&](const T& later) { return !after(*item, later); });
        std::rotate(item, item + 1, place);
    }
}

}  // namespace velloro
