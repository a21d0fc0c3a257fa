#include "engine/outlines/crossings.h"

#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

namespace velloro {
namespace {

// A crossing point is rounded to a Fixed, which bends its edges by a hair and can make a new crossing next to it.
// Two rounds nearly always settle that.
constexpr int max_cutting_rounds = 32;

using Cuts = std::vector<FixedPoint>;

void add_piece(FixedPoint a, FixedPoint b, Operands owners, std::vector<EdgePiece>& pieces) {
    if (a != b) pieces.push_back(comes_before(a, b) ? EdgePiece{a, b, owners} : EdgePiece{b, a, owners});
}

__int128 side_of(const EdgePiece& piece, FixedPoint point) {
    return piece.direction().cross(ExactVector::between(piece.from, point));
}

bool lies_on(const EdgePiece& piece, FixedPoint point) {
    return !comes_before(point, piece.from) && !comes_before(piece.to, point) && side_of(piece, point) == 0;
}

bool opposite_signs(__int128 a, __int128 b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

std::optional<FixedPoint> proper_crossing(const EdgePiece& p, const EdgePiece& q) {
    const __int128 before = side_of(q, p.from), after = side_of(q, p.to);
    if (!opposite_signs(before, after) || !opposite_signs(side_of(p, q.from), side_of(p, q.to))) return {};
    const double t = static_cast<double>(before) / static_cast<double>(before - after);
    const ExactVector along = p.direction();
    return FixedPoint{saturate32(p.from.x + std::llround(t * along.x)),
                      saturate32(p.from.y + std::llround(t * along.y))};
}

void add_cut(const EdgePiece& piece, FixedPoint point, Cuts& cuts) {
    if (point != piece.from && point != piece.to) cuts.push_back(point);
}

// Cuts a piece where the ends of another lie on it. Returns whether any does.
bool cut_at_ends(const EdgePiece& piece, const EdgePiece& other, Cuts& cuts) {
    bool touches = false;
    for (const FixedPoint end : {other.from, other.to}) {
        if (!lies_on(piece, end)) continue;
        add_cut(piece, end, cuts);
        touches = true;
    }
    return touches;
}

// Returns whether the pieces meet.
bool find_edge_crossings(const EdgePiece& p, const EdgePiece& q, Cuts& p_cuts, Cuts& q_cuts) {
    const auto [p_left, p_right] = std::minmax(p.from.x, p.to.x);
    const auto [q_left, q_right] = std::minmax(q.from.x, q.to.x);
    if (p_right < q_left || q_right < p_left) return false;
    if (const auto point = proper_crossing(p, q)) {
        add_cut(p, *point, p_cuts);
        add_cut(q, *point, q_cuts);
        return true;
    }
    const bool q_touches = cut_at_ends(p, q, p_cuts);
    const bool p_touches = cut_at_ends(q, p, q_cuts);
    return q_touches || p_touches;
}

void add_cut_piece(const EdgePiece& piece, Cuts& cuts, std::vector<EdgePiece>& pieces) {
    const auto progress = [&](FixedPoint p) { return piece.direction().dot(ExactVector::between(piece.from, p)); };
    std::sort(cuts.begin(), cuts.end(), [&](FixedPoint a, FixedPoint b) { return progress(a) < progress(b); });
    FixedPoint start = piece.from;
    for (const FixedPoint cut : cuts) add_piece(std::exchange(start, cut), cut, piece.owners, pieces);
    add_piece(start, piece.to, piece.owners, pieces);
}

// Sorts the pieces. An operand that passes twice along the same stretch has no boundary there.
void merge_coincident(std::vector<EdgePiece>& pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const EdgePiece& a, const EdgePiece& b) {
        return a.from == b.from ? comes_before(a.to, b.to) : comes_before(a.from, b.from);
    });
    std::vector<EdgePiece> merged;
    for (const EdgePiece& piece : pieces) {
        if (!merged.empty() && merged.back().from == piece.from && merged.back().to == piece.to) {
            merged.back().owners ^= piece.owners;
        } else {
            merged.push_back(piece);
        }
    }
    std::erase_if(merged, [](const EdgePiece& piece) { return piece.owners == 0; });
    pieces = std::move(merged);
}

// Twice the y of the piece's middle, which keeps it whole.
int64_t doubled_middle_y(const EdgePiece& piece) { return int64_t{piece.from.y} + piece.to.y; }

// Whether `other`, which spans the row of the piece's middle, passes to the right of that middle.
bool passes_right_of_middle(const EdgePiece& other, const EdgePiece& piece) {
    return side_of(other, piece.from) + side_of(other, piece.to) > 0;
}

}  // namespace

void add_edge_pieces(const Outline& tree, Operands owner, std::vector<EdgePiece>& pieces) {
    for_each_contour(tree, [&](const Outline& contour) {
        for (int i = 0; i < contour.count(); ++i) add_piece(contour.points[i], contour.points[i + 1], owner, pieces);
    });
}

bool cut_at_crossings(std::vector<EdgePiece>& pieces) {
    constexpr Operands both = operand_a | operand_b;
    merge_coincident(pieces);
    bool crossed = std::any_of(pieces.begin(), pieces.end(), [](const EdgePiece& p) { return p.owners == both; });
    for (int round = 0; round < max_cutting_rounds; ++round) {
        std::vector<Cuts> cuts(pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            for (size_t j = i + 1; j < pieces.size() && pieces[j].from.y <= pieces[i].to.y; ++j) {
                const bool meet = find_edge_crossings(pieces[i], pieces[j], cuts[i], cuts[j]);
                if (meet && (pieces[i].owners | pieces[j].owners) == both) crossed = true;
            }
        }
        if (std::all_of(cuts.begin(), cuts.end(), [](const Cuts& c) { return c.empty(); })) break;

        std::vector<EdgePiece> shorter;
        for (size_t i = 0; i < pieces.size(); ++i) add_cut_piece(pieces[i], cuts[i], shorter);
        pieces = std::move(shorter);
        merge_coincident(pieces);
    }
    return crossed;
}

// A ray goes to the right from just above each piece's middle: on the left of a piece that runs down or to the right.
std::vector<Operands> operands_on_left(const std::vector<EdgePiece>& pieces) {
    std::vector<size_t> by_middle(pieces.size());
    std::iota(by_middle.begin(), by_middle.end(), size_t{0});
    std::sort(by_middle.begin(), by_middle.end(),
              [&](size_t a, size_t b) { return doubled_middle_y(pieces[a]) < doubled_middle_y(pieces[b]); });

    std::vector<Operands> inside(pieces.size());
    std::vector<const EdgePiece*> active;
    auto next = pieces.begin();
    for (const size_t i : by_middle) {
        const int64_t y = doubled_middle_y(pieces[i]);
        for (; next != pieces.end() && 2 * int64_t{next->from.y} < y; ++next) active.push_back(&*next);
        std::erase_if(active, [&](const EdgePiece* piece) { return 2 * int64_t{piece->to.y} < y; });
        for (const EdgePiece* other : active) {
            if (passes_right_of_middle(*other, pieces[i])) inside[i] ^= other->owners;
        }
    }
    return inside;
}

}  // namespace velloro
