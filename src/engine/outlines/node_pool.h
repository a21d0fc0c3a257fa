// Memory for the nodes of one node-based container, all of one size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <utility>
#include <vector>

namespace velloro {

// Hands out nodes from blocks that double in size and takes them back onto a list, the last freed given out first, so
// that a set which loses and gains an element at a time reuses memory still in the cache. The first size asked for is
// the node's; any other goes to the heap. Memory comes back to the heap on `release` and with the pool.
class NodePool final : public std::pmr::memory_resource {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() override = default;

    void release() {
        blocks_.clear();
        free_ = nullptr;
        next_ = end_ = nullptr;
    }

private:
    struct Free {
        Free* next;
    };
    static constexpr size_t first_block = 256;     // nodes
    static constexpr size_t largest_block = 65536;  // nodes

    void* do_allocate(size_t bytes, size_t alignment) override {
        if (node_ == 0 && alignment <= alignof(std::max_align_t)) node_ = rounded(bytes);
        if (!fits(bytes, alignment)) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
        if (free_) return std::exchange(free_, free_->next);
        if (next_ == end_) {
            const size_t nodes = std::min(largest_block, first_block << std::min<size_t>(blocks_.size(), 16));
            blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(nodes * node_));
            next_ = blocks_.back().get();
            end_ = next_ + nodes * node_;
        }
        return std::exchange(next_, next_ + node_);
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        if (!fits(bytes, alignment)) return std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
        free_ = new (p) Free{free_};
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    // Nodes are rounded up to the heap's own alignment, which the blocks keep.
    static size_t rounded(size_t bytes) {
        constexpr size_t unit = alignof(std::max_align_t);
        return std::max<size_t>((bytes + unit - 1) / unit, 1) * unit;
    }
    bool fits(size_t bytes, size_t alignment) const {
        return rounded(bytes) == node_ && alignment <= alignof(std::max_align_t);
    }

    size_t node_ = 0;  // bytes
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    Free* free_ = nullptr;
    std::byte *next_ = nullptr, *end_ = nullptr;
};

}  // namespace velloro
