// An ordered set for the line of a sweep, whose elements stay where they are and know their neighbours.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace velloro {

// A red-black tree of elements in the order of `Less`, threaded: each node also holds the element after it and the one
// before, so that a step along the order is one load, where a tree would climb. The nodes lie in one block, with room
// for as many as `reserve` asked for, and never move: an iterator is a pointer to a node, good until its element is
// erased. Links are distances in nodes, of 4 bytes, and each node's colour is a bit of the link to it, so that a node
// of an element of up to 40 bytes fits a cache line, on which it lies alone: a step down the tree reads one line, where
// a node across two would read both. A node freed is the first given out again, as it is still in the cache.
//
// An insert with a hint takes it where the element goes next to the hint, and otherwise searches from the root. Where
// it goes, and how the tree balances, follow from the elements, the hints and the batches alone, node for node, so that
// a search meets the same elements every time.
//
// Where many elements join or leave at once, as many as stay or more, a batch keeps the order alone, each in a few
// steps with no balancing, and then builds the tree anew from the order, balanced, in time in proportion to its size.
template <class T, class Less>
class LineTree {
    static_assert(std::is_trivially_destructible_v<T>, "the tree never destroys its elements");
    struct alignas(64) Node {
        // Made where an element is inserted, so that the block costs no memory for the nodes that are never used.
        Node() {}
        union {
            T value;
        };
        int32_t kids[2];     // to the left and right, with their colours, 0 for none
        int32_t parent;      // the root's is the header
        int32_t prev, next;  // along the order, through the header, which stands before the first
    };

public:
    class iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        reference operator*() const { return node_->value; }
        pointer operator->() const { return &node_->value; }
        iterator& operator++() {
            node_ += node_->next;
            return *this;
        }
        iterator operator++(int) {
            const iterator old = *this;
            ++*this;
            return old;
        }
        iterator& operator--() {
            node_ += node_->prev;
            return *this;
        }
        iterator operator--(int) {
            const iterator old = *this;
            --*this;
            return old;
        }
        bool operator==(const iterator&) const = default;

    private:
        friend class LineTree;
        explicit iterator(Node* node) : node_(node) {}
        Node* node_ = nullptr;
    };
    using const_iterator = iterator;

    explicit LineTree(Less less) : less_(less) { reserve(0); }
    LineTree(const LineTree&) = delete;
    LineTree& operator=(const LineTree&) = delete;

    // Room for as many elements at once: asked for while empty, since the nodes never move.
    void reserve(size_t most) {
        assert(size_ == 0);
        assert(most < size_t{1} << 30);  // a link's distance, doubled, fits in its 32 bits
        nodes_ = std::make_unique_for_overwrite<Node[]>(most + 1);
        header_ = nodes_.get();
        header_->prev = header_->next = 0;
        header_->kids[0] = header_->kids[1] = header_->parent = 0;
        batch_ = stale_ = false;
        free_ = nullptr;
        fresh_ = header_ + 1;
        end_ = header_ + most + 1;
    }
    // Empties it and gives its memory back.
    void clear() {
        size_ = 0;
        reserve(0);
    }

    // Asks for the element's node ahead of its use: any iterator will do, one that stands for none too.
    static void ask_for(iterator it) { __builtin_prefetch(it.node_); }

    size_t size() const { return size_; }
    // Where the element's node lies in the block, from 1 to the most reserved: the same for as long as it is there, and
    // given to another after it is erased.
    size_t index_of(iterator it) const { return static_cast<size_t>(it.node_ - header_); }
    iterator at_index(size_t index) const { return iterator(header_ + index); }
    bool empty() const { return size_ == 0; }
    iterator begin() const { return iterator(header_ + header_->next); }
    iterator end() const { return iterator(header_); }

    // From here, until `end_batch` or an insert that searches, which ends it, inserts and erases keep the order alone
    // and leave the tree to be built; `lower_bound` wants the batch ended first.
    void begin_batch() { batch_ = true; }
    // Builds the tree anew from the order, where a batch changed it.
    void end_batch() {
        batch_ = false;
        if (stale_) rebuild();
    }

    // The first element that the key does not come after.
    template <class Key>
    iterator lower_bound(const Key& key) const {
        assert(!stale_);
        Node* found = header_;
        for (Node* x = root(); x;) {
            ask_for_kids(x);
            const bool right = less_(x->value, key);
            found = right ? found : x;
            x = kid(x, right);
        }
        return iterator(found);
    }

    // The element, or the one equal to it already there.
    iterator insert(const T& value) {
        end_batch();  // a search wants the tree
        Node *parent = header_, *x = root();
        bool left = true;
        while (x) {
            ask_for_kids(x);
            parent = x;
            left = less_(value, x->value);
            x = kid(x, !left);
        }
        Node* before = parent;
        if (left) {
            if (before == header_ + header_->next) return attach(parent, true, value);
            before += before->prev;
        }
        if (less_(before->value, value)) return attach(parent, left, value);
        return iterator(before);
    }
    // The element, placed from the hint where it belongs just before it or just after it, and otherwise searched for.
    iterator insert(iterator hint, const T& value) {
        Node* const at = hint.node_;
        if (at == header_) {
            Node* const last = header_ + header_->prev;
            if (size_ > 0 && less_(last->value, value)) return attach(last, false, value);
            return insert(value);
        }
        if (less_(value, at->value)) return insert_beside(hint, false, value);
        if (less_(at->value, value)) return insert_beside(hint, true, value);
        return hint;
    }
    // The element, known to come after the hint, if `after`, or else before it: placed next to it where no other
    // lies between the two, or a few steps further on where a few do, as where those joining from one point come in
    // two runs, and otherwise searched for. Only the side away from the hint is compared: a hint on the wrong side
    // leaves the order broken.
    iterator insert_beside(iterator hint, bool after, const T& value) {
        constexpr int steps = 4;
        Node* at = hint.node_;
        for (int step = 0;; ++step) {
            if (after) {
                if (at == header_ + header_->prev) return attach(at, false, value);
                Node* const next = at + at->next;
                if (less_(value, next->value)) {
                    return at->kids[1] == 0 ? attach(at, false, value) : attach(next, true, value);
                }
                if (step == steps || !less_(next->value, value)) return insert(value);
                at = next;
            } else {
                if (at == header_ + header_->next) return attach(at, true, value);
                Node* const before = at + at->prev;
                if (less_(before->value, value)) {
                    return before->kids[1] == 0 ? attach(before, false, value) : attach(at, true, value);
                }
                if (step == steps || !less_(value, before->value)) return insert(value);
                at = before;
            }
        }
    }

    // Returns the element after it.
    iterator erase(iterator it) {
        Node* const z = it.node_;
        Node* const next = z + z->next;
        Node* const prev = z + z->prev;
        prev->next = gap(prev, next);
        next->prev = gap(next, prev);
        if (batch_) {
            stale_ = true;
        } else {
            unlink(z);
        }
        z->parent = free_ ? gap(z, free_) : 0;
        free_ = z;
        --size_;
        return iterator(next);
    }

private:
    // A link down holds the distance to the child, doubled, with the child's colour in its lowest bit: the balancing
    // reads and changes colours in the node above, which it holds anyway, and never the line of a node that does not
    // move. The root hangs on the header's left, so that every node has a node above it.
    static constexpr int32_t red_bit = 1;
    static Node* link(Node* n, int32_t d) { return d != 0 ? n + d : nullptr; }
    static int32_t gap(const Node* from, const Node* to) { return static_cast<int32_t>(to - from); }
    static Node* kid(Node* n, int side) { return link(n, n->kids[side] >> 1); }
    static bool red(const Node* n, int side) { return n->kids[side] & red_bit; }
    static void paint(Node* n, int side, bool red) { n->kids[side] = (n->kids[side] & ~red_bit) | red; }
    static void set_kid(Node* n, int side, Node* c, bool red) {
        n->kids[side] = c ? static_cast<int32_t>(static_cast<uint32_t>(gap(n, c)) << 1) | red : 0;
    }
    static Node* parent(Node* n) { return n + n->parent; }
    static void set_parent(Node* n, Node* p) { n->parent = gap(n, p); }
    // Which child of `p` the node is: 1 for the right.
    static int side(const Node* p, const Node* c) { return (p->kids[1] >> 1) == gap(p, c); }
    Node* root() const { return link(header_, header_->kids[0] >> 1); }
    // A step down a search reads a node while the next is fetched, whichever it is.
    static void ask_for_kids(const Node* n) {
        __builtin_prefetch(n + (n->kids[0] >> 1));
        __builtin_prefetch(n + (n->kids[1] >> 1));
    }

    Node* allocate() {
        // The next node to give out is asked for at once: a node freed long ago, as where many leave the line on one
        // row and many join it, has left the cache, and its link to the next is read to give it out.
        if (free_) {
            Node* const given = std::exchange(free_, link(free_, free_->parent));
            __builtin_prefetch(free_);
            return given;
        }
        assert(fresh_ != end_);
        return fresh_++;
    }

    // A new leaf as the child of `parent` on the left, if `left`, or on the right, as the root where that is the
    // header; then balanced.
    iterator attach(Node* parent, bool left, const T& value) {
        Node* const z = allocate();
        std::construct_at(&z->value, value);
        z->kids[0] = z->kids[1] = 0;
        Node *before = parent, *after = parent;
        if (parent == header_) {
            left = true;
        } else if (left) {
            before = parent + parent->prev;
        } else {
            after = parent + parent->next;
        }
        z->prev = gap(z, before), z->next = gap(z, after);
        before->next = gap(before, z), after->prev = gap(after, z);
        ++size_;
        if (batch_) {
            stale_ = true;
        } else {
            set_kid(parent, left ? 0 : 1, z, true);
            set_parent(z, parent);
            balance_after_insert(z);
        }
        return iterator(z);
    }

    // The tree built anew from the order, walked once: each node's subtrees differ in size by one at most, so that
    // every path down meets the same black nodes, and the nodes of the last level, where it is not full, are red.
    void rebuild() {
        const int full = static_cast<int>(std::bit_width(size_ + 1)) - 1;  // the levels that are full
        Node* next = header_ + header_->next;
        Node* const top = build(next, size_, 0, full);
        set_kid(header_, 0, top, false);
        if (top) set_parent(top, header_);
        stale_ = false;
    }
    // Of the `count` nodes along the order from `next`, which it moves on past them, at the given depth: the root of
    // their subtree, the middle of them.
    Node* build(Node*& next, size_t count, int depth, int full) {
        if (count == 0) return nullptr;
        Node* const left = build(next, count / 2, depth + 1, full);
        Node* const n = next;
        next += next->next;
        Node* const right = build(next, count - count / 2 - 1, depth + 1, full);
        set_kid(n, 0, left, depth + 1 == full), set_kid(n, 1, right, depth + 1 == full);
        if (left) set_parent(left, n);
        if (right) set_parent(right, n);
        return n;
    }

    // Turns the tree about x towards `down`: its child on the other side takes its place, with x as its child on
    // this one. Each node keeps its colour, which moves with the link to it.
    static void rotate(Node* x, int down) {
        const int up = 1 - down;
        Node* const p = parent(x);
        const int at = side(p, x);
        const bool x_red = red(p, at);
        Node* const y = kid(x, up);
        const bool y_red = red(x, up);
        Node* const inner = kid(y, down);
        set_kid(x, up, inner, red(y, down));
        if (inner) set_parent(inner, x);
        set_kid(p, at, y, y_red);
        set_parent(y, p);
        set_kid(y, down, x, x_red);
        set_parent(x, y);
    }

    // Of a red node whose parent may be red too: until no two red nodes are linked, the red moves up, or a turn
    // or two ends it.
    void balance_after_insert(Node* x) {
        for (;;) {
            Node* p = parent(x);
            if (p == header_) break;
            Node* const grand = parent(p);
            const int at = side(grand, p);
            if (!red(grand, at)) break;  // a red parent is never the root, so `grand` is a node
            const int other = 1 - at;
            if (red(grand, other)) {
                paint(grand, at, false), paint(grand, other, false);
                Node* const above = parent(grand);
                paint(above, side(above, grand), true);
                x = grand;
                continue;
            }
            if (side(p, x) != at) {
                rotate(p, at);
                p = x;
            }
            paint(grand, at, false);
            Node* const above = parent(grand);
            paint(above, side(above, grand), true);
            rotate(grand, other);
            break;
        }
        paint(header_, 0, false);
    }

    // Of a place one black short, on the side `at` of x_parent: a step up, or true where the tree is balanced.
    bool balance_short(Node*& x_parent, int& at) {
        const int other = 1 - at;
        Node* w = kid(x_parent, other);
        if (red(x_parent, other)) {
            paint(x_parent, other, false);
            Node* const above = parent(x_parent);
            paint(above, side(above, x_parent), true);
            rotate(x_parent, at);
            w = kid(x_parent, other);
        }
        if (!red(w, at) && !red(w, other)) {
            paint(x_parent, other, true);
            Node* const above = parent(x_parent);
            at = side(above, x_parent);
            x_parent = above;
            return false;
        }
        if (!red(w, other)) {
            paint(w, at, false), paint(x_parent, other, true);
            rotate(w, other);
            w = kid(x_parent, other);
        }
        Node* const above = parent(x_parent);
        const int x_parent_at = side(above, x_parent);
        paint(x_parent, other, red(above, x_parent_at)), paint(above, x_parent_at, false);
        paint(w, other, false);
        rotate(x_parent, at);
        return true;
    }

    // Takes the node out of the tree, its successor in its place where it has two children, and balances.
    void unlink(Node* z) {
        Node* const p = parent(z);
        const int z_at = side(p, z);
        const bool z_red = red(p, z_at);
        Node *left = kid(z, 0), *right = kid(z, 1);
        // The place left one black short, if the node taken out was black: the side `at` of x_parent.
        Node* x_parent;
        int at;
        bool removed_red;
        if (!left || !right) {
            const int only = left ? 0 : 1;
            Node* const x = kid(z, only);
            set_kid(p, z_at, x, red(z, only));
            if (x) set_parent(x, p);
            x_parent = p, at = z_at;
            removed_red = z_red;
        } else {
            Node* const y = z + z->next;  // the leftmost of its right subtree, a step along the order
            Node* const y_parent = parent(y);
            const int y_at = side(y_parent, y);
            removed_red = red(y_parent, y_at);
            if (y != right) {
                Node* const x = kid(y, 1);
                set_kid(y_parent, 0, x, red(y, 1));
                if (x) set_parent(x, y_parent);
                set_kid(y, 1, right, red(z, 1));
                set_parent(right, y);
                x_parent = y_parent, at = 0;
            } else {
                x_parent = y, at = 1;
            }
            set_kid(y, 0, left, red(z, 0));
            set_parent(left, y);
            set_kid(p, z_at, y, z_red);
            set_parent(y, p);
        }
        if (removed_red) return;
        while (x_parent != header_ && !red(x_parent, at)) {
            if (balance_short(x_parent, at)) return;
        }
        paint(x_parent, at, false);
    }

    Less less_;
    std::unique_ptr<Node[]> nodes_;
    Node* header_ = nullptr;                  // stands for the end
    Node* free_ = nullptr;                    // the nodes freed, through their parent links
    Node *fresh_ = nullptr, *end_ = nullptr;  // the nodes never used
    size_t size_ = 0;
    bool batch_ = false;  // inserts and erases keep the order alone
    bool stale_ = false;  // the tree is yet to be built from the order
};

}  // namespace velloro
