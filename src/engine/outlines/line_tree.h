// An ordered set for the line of a sweep, whose elements stay where they are and know their neighbours.
#pragma once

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
// erased. Links are distances in nodes, of 4 bytes, so that a node of an element of up to 40 bytes fits a cache line,
// on which it lies alone: a step down the tree reads one line, where a node across two would read both. A node freed is
// the first given out again, as it is still in the cache.
//
// An insert with a hint takes it where the element goes next to the hint, and otherwise searches from the root. Where
// it goes, and how the tree balances, follow from the elements and the hints alone, node for node, so that a search
// meets the same elements every time.
template <class T, class Less>
class LineTree {
    static_assert(std::is_trivially_destructible_v<T>, "the tree never destroys its elements");
    struct alignas(64) Node {
        // Made where an element is inserted, so that the block costs no memory for the nodes that are never used.
        Node() {}
        union {
            T value;
        };
        int32_t left, right, parent;  // 0 for none
        int32_t prev, next;           // along the order, through the header, which stands before the first
        bool red;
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
        nodes_ = std::make_unique_for_overwrite<Node[]>(most + 1);
        header_ = nodes_.get();
        header_->prev = header_->next = 0;
        root_ = free_ = nullptr;
        fresh_ = header_ + 1;
        end_ = header_ + most + 1;
    }
    // Empties it and gives its memory back.
    void clear() {
        size_ = 0;
        reserve(0);
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    iterator begin() const { return iterator(header_ + header_->next); }
    iterator end() const { return iterator(header_); }

    // The first element that the key does not come after.
    template <class Key>
    iterator lower_bound(const Key& key) const {
        Node* found = header_;
        for (Node* x = root_; x;) {
            if (!less_(x->value, key)) {
                found = x;
                x = link(x, x->left);
            } else {
                x = link(x, x->right);
            }
        }
        return iterator(found);
    }

    // The element, or the one equal to it already there.
    iterator insert(const T& value) {
        Node *parent = header_, *x = root_;
        bool left = true;
        while (x) {
            parent = x;
            left = less_(value, x->value);
            x = link(x, left ? x->left : x->right);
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
    // lies between the two, and otherwise searched for. Only the side away from the hint is compared: a hint on the
    // wrong side leaves the order broken.
    iterator insert_beside(iterator hint, bool after, const T& value) {
        Node* const at = hint.node_;
        if (after) {
            if (at == header_ + header_->prev) return attach(at, false, value);
            Node* const next = at + at->next;
            if (!less_(value, next->value)) return insert(value);
            return at->right == 0 ? attach(at, false, value) : attach(next, true, value);
        }
        if (at == header_ + header_->next) return attach(at, true, value);
        Node* const before = at + at->prev;
        if (!less_(before->value, value)) return insert(value);
        return before->right == 0 ? attach(before, false, value) : attach(at, true, value);
    }

    // Returns the element after it.
    iterator erase(iterator it) {
        Node* const z = it.node_;
        Node* const next = z + z->next;
        Node* const prev = z + z->prev;
        prev->next = gap(prev, next);
        next->prev = gap(next, prev);
        unlink(z);
        z->parent = free_ ? gap(z, free_) : 0;
        free_ = z;
        --size_;
        return iterator(next);
    }

private:
    static Node* link(Node* n, int32_t d) { return d != 0 ? n + d : nullptr; }
    static int32_t gap(const Node* from, const Node* to) { return static_cast<int32_t>(to - from); }
    static int32_t gap_or_none(const Node* from, const Node* to) { return to ? gap(from, to) : 0; }
    static Node* left(Node* n) { return link(n, n->left); }
    static Node* right(Node* n) { return link(n, n->right); }
    static Node* parent(Node* n) { return link(n, n->parent); }
    static void set_left(Node* n, Node* c) { n->left = gap_or_none(n, c); }
    static void set_right(Node* n, Node* c) { n->right = gap_or_none(n, c); }
    static void set_parent(Node* n, Node* p) { n->parent = gap_or_none(n, p); }
    static bool black(Node* n) { return !n || !n->red; }

    Node* allocate() {
        if (free_) return std::exchange(free_, link(free_, free_->parent));
        assert(fresh_ != end_);
        return fresh_++;
    }

    // A new leaf as the child of `parent`, or as the root where that is the header, then balanced.
    iterator attach(Node* parent, bool left, const T& value) {
        Node* const z = allocate();
        std::construct_at(&z->value, value);
        z->left = z->right = 0;
        z->red = true;
        Node *before = parent, *after = parent;
        if (parent == header_) {
            root_ = z;
            z->parent = 0;
        } else {
            set_parent(z, parent);
            if (left) {
                set_left(parent, z);
                before = parent + parent->prev;
            } else {
                set_right(parent, z);
                after = parent + parent->next;
            }
        }
        z->prev = gap(z, before), z->next = gap(z, after);
        before->next = gap(before, z), after->prev = gap(after, z);
        ++size_;
        balance_after_insert(z);
        return iterator(z);
    }

    // A node's child on one side, the left where `Left`, so that each step of the balancing is written once for
    // both sides, its mirror the same step with the sides swapped.
    template <bool Left>
    static Node* child(Node* n) {
        return Left ? left(n) : right(n);
    }
    template <bool Left>
    static void set_child(Node* n, Node* c) {
        Left ? set_left(n, c) : set_right(n, c);
    }

    // Puts `with` where `old` was, as the root or as the child of `p`.
    void replace_child(Node* p, Node* old, Node* with) {
        if (old == root_)
            root_ = with;
        else if (old == left(p))
            set_left(p, with);
        else
            set_right(p, with);
    }
    // Turns the tree about x towards `Left`: its child on the other side takes its place, with x as its child on this.
    template <bool Left>
    void rotate(Node* x) {
        Node* const y = child<!Left>(x);
        set_child<!Left>(x, child<Left>(y));
        if (Node* const c = child<Left>(y)) set_parent(c, x);
        Node* const p = parent(x);
        set_parent(y, p);
        replace_child(p, x, y);
        set_child<Left>(y, x);
        set_parent(x, y);
    }

    // Of a red node whose red parent lies on the `Left` of its own: the node to go on from.
    template <bool Left>
    Node* balance_red_pair(Node* x, Node* p, Node* grand) {
        Node* const uncle = child<!Left>(grand);
        if (uncle && uncle->red) {
            p->red = false, uncle->red = false, grand->red = true;
            return grand;
        }
        if (x == child<!Left>(p)) {
            x = p;
            rotate<Left>(x);
        }
        parent(x)->red = false, grand->red = true;
        rotate<!Left>(grand);
        return x;
    }
    void balance_after_insert(Node* x) {
        while (x != root_ && parent(x)->red) {
            Node* const p = parent(x);
            Node* const grand = parent(p);
            x = p == left(grand) ? balance_red_pair<true>(x, p, grand) : balance_red_pair<false>(x, p, grand);
        }
        root_->red = false;
    }

    // Of a place one black short, x, on the `Left` of its parent: a step up, or true where the tree is balanced.
    template <bool Left>
    bool balance_short(Node*& x, Node*& x_parent) {
        Node* w = child<!Left>(x_parent);
        if (w->red) {
            w->red = false, x_parent->red = true;
            rotate<Left>(x_parent);
            w = child<!Left>(x_parent);
        }
        if (black(child<Left>(w)) && black(child<!Left>(w))) {
            w->red = true;
            x = x_parent;
            x_parent = parent(x_parent);
            return false;
        }
        if (black(child<!Left>(w))) {
            child<Left>(w)->red = false, w->red = true;
            rotate<!Left>(w);
            w = child<!Left>(x_parent);
        }
        w->red = x_parent->red, x_parent->red = false;
        if (Node* const c = child<!Left>(w)) c->red = false;
        rotate<Left>(x_parent);
        return true;
    }

    // Takes the node out of the tree, its successor in its place where it has two children, and balances.
    void unlink(Node* z) {
        Node* y = z;
        Node *x = nullptr, *x_parent = nullptr;
        if (!left(y)) {
            x = right(y);
        } else if (!right(y)) {
            x = left(y);
        } else {
            y = z + z->next;  // the leftmost of its right subtree, a step along the order
            x = right(y);
        }
        if (y != z) {
            set_parent(left(z), y);
            set_left(y, left(z));
            if (y != right(z)) {
                x_parent = parent(y);
                if (x) set_parent(x, x_parent);
                set_left(x_parent, x);
                set_right(y, right(z));
                set_parent(right(z), y);
            } else {
                x_parent = y;
            }
            Node* const p = parent(z);
            replace_child(p, z, y);
            set_parent(y, p);
            std::swap(y->red, z->red);
            y = z;
        } else {
            x_parent = parent(y);
            if (x) set_parent(x, x_parent);
            replace_child(x_parent, z, x);
        }
        if (y->red) return;
        while (x != root_ && black(x)) {
            if (x == left(x_parent) ? balance_short<true>(x, x_parent) : balance_short<false>(x, x_parent)) break;
        }
        if (x) x->red = false;
    }

    Less less_;
    std::unique_ptr<Node[]> nodes_;
    Node* header_ = nullptr;  // stands for the end
    Node* root_ = nullptr;
    Node* free_ = nullptr;                    // the nodes freed, through their parent links
    Node *fresh_ = nullptr, *end_ = nullptr;  // the nodes never used
    size_t size_ = 0;
};

}  // namespace velloro
