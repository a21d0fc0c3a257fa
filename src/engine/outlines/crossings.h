// The first half of a Boolean combination: cutting the edges of two operands wherever they meet.
#pragma once

#include <tuple>

#include "engine/outlines/outline.h"

namespace velloro {

// A set of operands, one bit each.
using Operands = unsigned;
inline constexpr Operands operand_a = 1;
inline constexpr Operands operand_b = 2;

// Reading order: from the top down, and from left to right.
constexpr bool comes_before(FixedPoint a, FixedPoint b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); }

// The difference of two points. Products of these are exact, so no test needs a tolerance.
struct ExactVector {
    int64_t x = 0;
    int64_t y = 0;

    static constexpr ExactVector between(FixedPoint from, FixedPoint to) {
        return {int64_t{to.x} - from.x, int64_t{to.y} - from.y};
    }
    // Negative when v points to the left of this one, as seen on the screen.
    constexpr __int128 cross(ExactVector v) const { return __int128{x} * v.y - __int128{y} * v.x; }
    constexpr __int128 dot(ExactVector v) const { return __int128{x} * v.x + __int128{y} * v.y; }
};

struct EdgePiece {
    FixedPoint from;  // comes before `to`
    FixedPoint to;
    Operands owners = 0;  // those whose inside ends here

    ExactVector direction() const { return ExactVector::between(from, to); }
};

void add_edge_pieces(const Outline& tree, Operands owner, std::vector<EdgePiece>& pieces);

// Cuts the pieces until they meet at their ends only, makes one of those that coincide, and sorts them by their
// starts. Returns whether the two operands crossed or touched anywhere.
bool cut_at_crossings(std::vector<EdgePiece>& pieces);

// For each of the cut pieces, the operands whose inside lies on its left.
std::vector<Operands> operands_on_left(const std::vector<EdgePiece>& pieces);

}  // namespace velloro
