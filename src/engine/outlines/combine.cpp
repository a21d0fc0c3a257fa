/*
 * Combines two operands made of outline trees by a boolean operation, and applies that to the
 * selected outlines as a subtraction or a merge. The edges are cut where they cross, the pieces
 * that part the result from the rest are turned to have it on their left, and these are walked end
 * to start into contours, which are sorted into outlines and their holes. The selection is worked
 * on outline by outline, each combined on its own.
 */
#include "engine/outlines/combine.h"

#include "engine/outlines/crossings.h"
#include "engine/outlines/orientation.h"

namespace velloro {
namespace {

// The differences ask for equality, not for a bit: a point inside both operands has both bits set,
// so neither difference takes it.
bool in_result(BooleanOperation operation, Operands inside) {
    switch (operation) {
    case BooleanOperation::intersection: return inside == (operand_a | operand_b);
    case BooleanOperation::a_minus_b: return inside == operand_a;
    case BooleanOperation::b_minus_a: return inside == operand_b;
    case BooleanOperation::united: break;
    }
    return inside != 0;
}

// A stretch of the result's boundary, which has the result on its left.
struct Step {
    FixedPoint from;
    FixedPoint to;
    bool visited = false;

    ExactVector direction() const { return ExactVector::between(from, to); }
};

bool starts_before(const Step& a, const Step& b) { return comes_before(a.from, b.from); }

std::vector<Step> boundary_steps(BooleanOperation operation, const std::vector<EdgePiece>& pieces) {
    const std::vector<Operands> left = operands_on_left(pieces);
    std::vector<Step> steps;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const EdgePiece& piece = pieces[i];
        const bool on_left = in_result(operation, left[i]);
        // Crossing a piece flips the operands that own it, so the xor gives its right side. For a
        // minus b, an edge of b with both on its left has only a on its right: it is kept,
        // reversed.
        if (on_left == in_result(operation, left[i] ^ piece.owners)) continue;
        steps.push_back(on_left ? Step{piece.from, piece.to} : Step{piece.to, piece.from});
    }
    // The search in next_step needs this order, by the same comparison.
    std::stable_sort(steps.begin(), steps.end(), starts_before);
    return steps;
}

// A negative cross product counts as left. Two directions on one side of the heading are less than
// half a turn apart, so their own cross product then orders them; on a tie the step found first
// stays.
bool turns_further_left(ExactVector heading, ExactVector a, ExactVector b) {
    const bool a_left = heading.cross(a) < 0, b_left = heading.cross(b) < 0;
    return a_left != b_left ? a_left : b.cross(a) < 0;
}

// Where several steps leave one point, the most counter-clockwise keeps to the area that the walk came along.
Step* next_step(std::vector<Step>& steps, const Step& last) {
    const auto [first, end] = std::equal_range(steps.begin(), steps.end(), Step{.from = last.to}, starts_before);
    Step* best = nullptr;
    for (auto step = first; step != end; ++step) {
        if (!best || turns_further_left(last.direction(), step->direction(), best->direction())) best = &*step;
    }
    return best;
}

OutlineList walk_contours(std::vector<Step> steps) {
    OutlineList contours;
    for (Step& start : steps) {
        std::vector<FixedPoint> vertices;
        // The walk ends where no step leaves the point or the chosen one is already taken, so each
        // step goes into one contour at most. A start taken by an earlier walk gives no vertices,
        // and is dropped below.
        for (Step* step = &start; step && !step->visited; step = next_step(steps, *step)) {
            step->visited = true;
            vertices.push_back(step->from);
        }
        if (vertices.size() > 2) contours.push_back(make_outline(std::move(vertices)));
    }
    return contours;
}

// A clockwise contour is a hole, and belongs to the smallest of the others that lies around it.
OutlineList nest_contours(OutlineList contours) {
    struct Area {
        Outline* outline;
        double size;
        OutlineList holes;
    };
    OutlineList outlines;
    std::vector<Area> areas;
    for (auto next = contours.begin(); next != contours.end();) {
        // Advanced before the splice, which moves the node to the other list and would take the
        // iteration along with it.
        const auto contour = next++;
        const double size = contour_signed_area(*contour);
        if (size <= 0) continue;
        outlines.splice(outlines.end(), contours, contour);
        areas.push_back({&outlines.back(), size});
    }
    // With the smallest first, the first match is the innermost: a hole of 50 inside areas of 100
    // and 400 goes to the 100, one of 150 to the 400. A hole with no match is left out of the
    // result.
    std::sort(areas.begin(), areas.end(), [](const Area& a, const Area& b) { return a.size < b.size; });
    for (Outline& hole : contours) {
        const double size = -contour_signed_area(hole);
        const auto around = std::find_if(areas.begin(), areas.end(), [&](const Area& area) {
            return area.size > size && first_point_inside(hole, *area.outline);
        });
        if (around != areas.end()) around->holes.push_back(std::move(hole));
    }
    for (Area& area : areas) area.outline->children = std::move(area.holes);
    return outlines;
}

void append_as(const Outline& source, OutlineList outlines, OutlineList& result) {
    for (Outline& outline : outlines) outline.polarity = source.polarity;
    result.splice(result.end(), outlines);
}

OutlineList subtract_from_each(OutlineList outlines, const Outline& cutter) {
    OutlineList result;
    for (Outline& outline : outlines) {
        if (lrect_disjoint(outline_tree_bounds(outline), outline_tree_bounds(cutter))) {
            result.push_back(std::move(outline));
        } else {
            append_as(outline, combine_outline_trees(BooleanOperation::a_minus_b, outline, {cutter}).outlines, result);
        }
    }
    return result;
}

// A cut-out that the new outline crosses gives way to it, and stays a cut-out.
OutlineList merge_with_crossed(OutlineList outlines, const Outline& added) {
    OutlineList result;
    OutlineList merged{added};
    for (Outline& outline : outlines) {
        // A cut-out is cut by the added outline alone, while the others are united with all that
        // has been merged so far.
        Combination combination = outline.polarity
                                      ? combine_outline_trees(BooleanOperation::a_minus_b, outline, {added})
                                      : combine_outline_trees(BooleanOperation::united, outline, merged);
        if (!combination.crossed) {
            result.push_back(std::move(outline));
        } else if (outline.polarity) {
            append_as(outline, std::move(combination.outlines), result);
        } else {
            // The union already contains the former merged outlines, so it replaces them.
            merged = std::move(combination.outlines);
        }
    }
    result.splice(result.end(), merged);
    return result;
}

}  // namespace

Combination combine_outline_trees(BooleanOperation operation, const Outline& a, const OutlineList& b) {
    std::vector<EdgePiece> pieces;
    add_edge_pieces(a, operand_a, pieces);
    for (const Outline& tree : b) add_edge_pieces(tree, operand_b, pieces);
    // Must come before the sides are worked out, since one piece can have only one set of operands
    // on its left.
    const bool crossed = cut_at_crossings(pieces);
    return {nest_contours(walk_contours(boundary_steps(operation, pieces))), crossed};
}

OutlineList combine_with_selection(const OutlineList& list, const Outline& added, CombineMode mode) {
    OutlineList result = mode == CombineMode::subtract ? subtract_from_each(copy_selected_outlines(list), added)
                                                       : merge_with_crossed(copy_selected_outlines(list), added);
    set_all_selected(result, true);
    return result;
}

}  // namespace velloro
