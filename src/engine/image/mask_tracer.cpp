#include "engine/image/mask_tracer.h"

#include "engine/image/tile_pool.h"
#include "engine/outlines/orientation.h"
#include "resources/common.h"

namespace velloro {
namespace {

constexpr int none = -1;
constexpr int least_area = 4;

// Boundaries run down the left side of what is selected and up its right side. Vertices are known by their index.
struct Vertex {
    Point at;
    int next = none;
    int polygon = none;
};

struct Boundaries {
    struct Start {
        int vertex;     // the left end of a top edge
        int neighbour;  // a vertex of the nearest boundary to its left
    };

    std::vector<Vertex> vertices;
    std::vector<Start> starts;  // from the top down, as are the joints
    std::vector<int> joints;    // where two ends met; a polygon's last one closed it

    int64_t bytes() const {
        return vertices.capacity() * sizeof(Vertex) + starts.capacity() * sizeof(Start) +
               joints.capacity() * sizeof(int);
    }
};

// Follows the boundaries down the picture. Each chain is a run of selected pixels, with the open ends of its two sides.
class ChainTracer {
public:
    explicit ChainTracer(Boundaries& boundaries) : found_(boundaries) {}

    void begin_row(int y) {
        y_ = y;
        chain_ = chains_.begin();
    }

    // Columns a to b - 1 differ from the row above. Spans come from left to right.
    void add_span(int a, int b) {
        while (a < b) {
            while (chain_ != chains_.end() && x_of(chain_->right) < a) ++chain_;
            if (chain_ == chains_.end() || b < x_of(chain_->left)) return new_chain(chain_, a, b);
            a = apply_to_chain(a, b);
        }
    }

private:
    struct TraceChain {
        int left;
        int right;
    };
    using Chain = List<TraceChain>::iterator;

    // Deals with the span as far as the next chain, and gives the column where the rest of it starts.
    int apply_to_chain(int a, int b) {
        const Chain p = chain_, q = std::next(p);
        const int left = x_of(p->left), right = x_of(p->right);
        if (b <= right) {
            change_within_chain(a, b);
            return b;
        }

        const bool meets_next = q != chains_.end() && x_of(q->left) == b;
        const int end = q == chains_.end() ? b : std::min(b, x_of(q->left));
        if (a < left) new_chain(p, a, left);
        if (a == right) {
            meets_next ? join_chains() : move_right_end(p, end);
        } else if (meets_next) {
            a <= left ? close_chain() : move_right_end(p, a);
            move_left_end(q, right);
        } else if (a <= left) {
            move_left_end(p, right);
            move_right_end(p, end);
        } else {
            move_right_end(p, a);
            new_chain(q, right, end);
        }
        chain_ = q;
        if (end == b && q != chains_.begin()) --chain_;
        return end;
    }

    // The span ends at the chain's right end or before it.
    void change_within_chain(int a, int b) {
        const Chain p = chain_;
        const int left = x_of(p->left), right = x_of(p->right);
        if (a == left) {
            b == right ? close_chain() : move_left_end(p, b);
        } else if (a > left) {
            b == right ? move_right_end(p, a) : split_chain(a, b);
        } else if (b == left || b == right) {
            if (b == right) move_right_end(p, left);
            move_left_end(p, a);
        } else {
            move_left_end(p, b);
            new_chain(p, a, left);
        }
    }

    int x_of(int vertex) const { return found_.vertices[vertex].at.h; }

    int add_vertex(int x, int next = none) {
        found_.vertices.push_back({{y_, x}, next});
        return static_cast<int>(found_.vertices.size()) - 1;
    }

    // Down to this row, and then across.
    void move_left_end(Chain chain, int x) {
        for (const Point to : {Point{y_, x_of(chain->left)}, Point{y_, x}}) {
            if (found_.vertices[chain->left].at == to) continue;
            const int added = add_vertex(to.h);
            found_.vertices[std::exchange(chain->left, added)].next = added;
        }
    }

    void move_right_end(Chain chain, int x) {
        for (const Point to : {Point{y_, x_of(chain->right)}, Point{y_, x}}) {
            if (found_.vertices[chain->right].at != to) chain->right = add_vertex(to.h, chain->right);
        }
    }

    void new_chain(Chain before, int a, int b) {
        const int left = add_vertex(a);
        found_.starts.push_back({left, before == chains_.begin() ? none : std::prev(before)->right});
        chains_.insert(before, {left, add_vertex(b, left)});
    }

    // Leads the left end of one chain along this row to the right end of another, or of the same.
    void connect(Chain from, Chain to) {
        move_left_end(from, x_of(from->left));
        move_right_end(to, x_of(to->right));
        found_.vertices[from->left].next = to->right;
        found_.joints.push_back(from->left);
    }

    void close_chain() {
        connect(chain_, chain_);
        chain_ = chains_.erase(chain_);
    }

    void join_chains() {
        const Chain next = std::next(chain_);
        connect(next, chain_);
        next->left = chain_->left;
        chain_ = chains_.erase(chain_);
    }

    void split_chain(int a, int b) {
        const int left = add_vertex(b), right = add_vertex(a, left);
        found_.starts.push_back({right, none});
        chains_.insert(chain_, {std::exchange(chain_->left, left), right});
    }

    Boundaries& found_;
    List<TraceChain> chains_;  // from left to right
    Chain chain_;              // none before it can touch the row's next span
    int y_ = 0;
};

struct TracedPolygon {
    int first_vertex;
    int64_t area = 0;           // negative for a hole
    int enclosing_hole = none;  // a hole's is itself
    Outline* outline = nullptr;
};

template <class Visit>
void for_each_vertex(std::vector<Vertex>& vertices, int first, Visit visit) {
    int index = first;
    do {
        visit(vertices[index]);
        index = vertices[index].next;
    } while (index != first);
}

std::vector<TracedPolygon> find_polygons(Boundaries& found) {
    std::vector<TracedPolygon> polygons;
    for (const Boundaries::Start& start : found.starts) {
        if (found.vertices[start.vertex].polygon != none) continue;
        const int number = static_cast<int>(polygons.size());
        TracedPolygon polygon{start.vertex};
        for_each_vertex(found.vertices, start.vertex, [&](Vertex& vertex) {
            vertex.polygon = number;
            polygon.area += int64_t{vertex.at.h} * (vertex.at.v - found.vertices[vertex.next].at.v);
        });
        polygons.push_back(polygon);
        if (polygon.area < 0) polygons.back().enclosing_hole = number;
    }
    // What lies left of an area is either the hole around it, or another area in the same surroundings. That one
    // starts no lower, and so has been placed already.
    for (const Boundaries::Start& start : found.starts) {
        TracedPolygon& polygon = polygons[found.vertices[start.vertex].polygon];
        if (polygon.area > 0 && start.vertex == polygon.first_vertex && start.neighbour != none) {
            polygon.enclosing_hole = polygons[found.vertices[start.neighbour].polygon].enclosing_hole;
        }
    }
    return polygons;
}

// The last to close comes first, and so a hole before its islands.
OutlineList collect_outlines(Boundaries& found) {
    std::vector<TracedPolygon> polygons = find_polygons(found);
    OutlineList outlines;
    for (auto joint = found.joints.rbegin(); joint != found.joints.rend(); ++joint) {
        TracedPolygon& polygon = polygons[found.vertices[*joint].polygon];
        if (std::abs(polygon.area) < least_area || polygon.outline) continue;
        std::vector<FixedPoint> points;
        for_each_vertex(found.vertices, polygon.first_vertex, [&](const Vertex& vertex) {
            points.push_back({to_fixed(vertex.at.h), to_fixed(vertex.at.v)});
        });

        const bool is_hole = polygon.area < 0, is_island = !is_hole && polygon.enclosing_hole != none;
        OutlineList& home = is_island ? polygons[polygon.enclosing_hole].outline->children : outlines;
        polygon.outline = &home.emplace_back(make_outline(std::move(points)));
        polygon.outline->selected = !is_island;
        polygon.outline->polarity = is_hole;
    }
    for (Outline& outline : outlines) contour_normalise_orientation(outline);
    return outlines;
}

}  // namespace

Result<OutlineList> trace_mask_to_outlines(const ImageDoc& doc, const Rect& rect) {
    const Rect area = rect.intersect(doc.bounds());
    Boundaries found;
    ChainTracer tracer(found);
    std::optional<MemoryClaim> claim;
    std::vector<Pixel> previous(area.width(), mask_bits), current(area.width());
    const auto differs = [&](int i) { return (mask_of(previous[i]) < 128) != (mask_of(current[i]) < 128); };

    for (int y = area.top; y <= area.bottom; ++y) {
        y < area.bottom ? read_pixel_row(doc.canvas, y, area.left, current)
                        : void(std::ranges::fill(current, mask_bits));
        tracer.begin_row(y);
        for (int start = 0, end = 0; start < area.width(); start = ++end) {
            while (end < area.width() && differs(end)) ++end;
            tracer.add_span(area.left + start, area.left + end);
        }
        previous.swap(current);

        const int64_t needed = 2 * found.bytes();  // the outlines take about as much again
        if (claim && claim->bytes() == needed) continue;
        claim.reset();
        claim = claim_memory(needed);
        if (!claim) return Message::out_of_memory;
    }
    return collect_outlines(found);
}

}  // namespace velloro
