// Outlines, which the user knows as friskets: closed polygons in document pixels, with the contours nested in them.
// They are values: assigning an outline or a list copies it whole.
#pragma once

#include <functional>
#include <vector>

#include "base/geometry.h"
#include "base/list.h"

namespace velloro {

struct Outline;
using OutlineList = List<Outline>;

struct Outline {
    std::vector<FixedPoint> points;  // the last one repeats the first
    OutlineList children;            // holes; an island in a hole is the hole's child
    LongRect bounds;                 // of this contour's own points; whoever changes them brings it up to date
    bool selected = false;           // counts at the top level only
    bool polarity = false;           // the outline is cut out of the selection; counts at the top level only

    // The number of edges, and of distinct vertices.
    int count() const { return points.empty() ? 0 : static_cast<int>(points.size()) - 1; }
};

// Closes the vertices into an outline that is not selected.
Outline make_outline(std::vector<FixedPoint> vertices);
Outline make_rect_outline(const Rect& rect);

// Calls visit(contour) for the outline and then for all its descendants, depth first.
template <class Tree, class Visit>
void for_each_contour(Tree& outline, Visit&& visit) {
    visit(outline);
    for (auto& child : outline.children) for_each_contour(child, visit);
}

void update_outline_bounds(Outline& outline);          // of this contour alone
LongRect outline_tree_bounds(const Outline& outline);  // a child may reach beyond its parent
// As lrect_set_empty leaves it when nothing is selected.
LongRect selected_outlines_bounds(const OutlineList& list);

bool has_selected_outline(const OutlineList& list);
OutlineList copy_selected_outlines(const OutlineList& source);
void set_all_selected(OutlineList& list, bool selected);
void free_selected_outlines(OutlineList& list);

// Whether a ray from the point to the right crosses the edge from a to b. The edge's upper end is left out, so that a
// vertex between two edges counts once.
bool edge_crosses_ray(FixedPoint point, FixedPoint a, FixedPoint b);
// Holes are outside. Of a square's edges the bottom and the left belong to it.
bool outline_contains_point(FixedPoint point, const Outline& outline);
bool first_point_inside(const Outline& a, const Outline& b);
// The first outline that contains the point, or null.
Outline* find_outline_at(FixedPoint point, OutlineList& list);
const Outline* find_selected_outline_at(FixedPoint point, const OutlineList& list);

// Replaces every point of the outline and its descendants by its image. This and the mappings below keep all bounds
// up to date, and saturate.
using PointFunction = std::function<FixedPoint(FixedPoint)>;
void for_each_outline_point(Outline& outline, const PointFunction& function);

// The point `source` goes to `destination`, and the matrix acts on the offset from it.
struct OutlineTransform {
    Fixed m00 = fixed_one, m01 = 0;
    Fixed m10 = 0, m11 = fixed_one;
    FixedPoint source;
    FixedPoint destination;

    FixedPoint operator()(FixedPoint point) const;
};

void translate_outline(Outline& outline, FixedPoint offset);
void offset_selected_outlines(OutlineList& list, FixedPoint offset);

}  // namespace velloro
