#include "engine/outlines/subpath_edges.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>
#include <sstream>

#include "engine/outlines/edge_bands.h"
#include "engine/outlines/subpath_inside.h"
#include "engine/outlines/subpath_nesting.h"
#include "support/costly_fills.h"
#include "support/nesting_reference.h"
#include "support/outlines.h"

namespace velloro {
namespace {

using Vertices = std::vector<FixedPoint>;

// The plainest answers: every edge, in order.
Place plain_place(const Outline& s, FixedPoint p, int64_t distance) {
    bool inside = false;
    for (int i = 0; i < s.count(); ++i) {
        if (point_near_edge(p, s.points[i], s.points[i + 1], distance)) return Place::on_edge;
        inside ^= edge_crosses_ray(p, s.points[i], s.points[i + 1]);
    }
    return inside ? Place::inside : Place::outside;
}

bool plain_contains(const Outline& s, FixedPoint p) {
    bool inside = false;
    for (int i = 0; i < s.count(); ++i) inside ^= edge_crosses_ray(p, s.points[i], s.points[i + 1]);
    return inside;
}

int side(FixedPoint a, FixedPoint b, FixedPoint c) {
    const __int128 cross =
        __int128{int64_t{b.x} - a.x} * (int64_t{c.y} - a.y) - __int128{int64_t{b.y} - a.y} * (int64_t{c.x} - a.x);
    return (cross > 0) - (cross < 0);
}

bool plain_crossed_by(const Outline& s, FixedPoint a, FixedPoint b, int64_t distance) {
    for (int i = 0; i < s.count(); ++i) {
        const FixedPoint c = s.points[i], d = s.points[i + 1];
        if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0 &&
            !edges_touch(a, b, c, d, distance))
            return true;
    }
    return false;
}

// Subpaths of the shapes where a slab holds many edges, or edges cross, or rows and columns repeat.
class Shapes {
public:
    explicit Shapes(uint32_t seed) : random_(seed) {}

    double real(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random_); }
    int below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

    Vertices make(int kind) {
        const int n = 16 + below(300);
        Vertices v;
        switch (kind) {
        case 0:  // a star about a point, which does not cross itself
            for (int i = 0; i < n; ++i) {
                const double a = 2 * std::numbers::pi * (i + real(0, 0.9)) / n, r = real(5, 60);
                v.push_back(at(r * std::cos(a), r * std::sin(a)));
            }
            break;
        case 1:  // anywhere, crossing itself
            for (int i = 0; i < n; ++i) v.push_back(at(real(-50, 50), real(-50, 50)));
            break;
        case 2: {  // a thin strip at a slant, with many vertices along its sides
            const double width = below(2) ? 0.5 : 0.05, c = std::cos(real(0, 3)), s = std::sin(real(0, 3));
            for (int i = 0; i <= n; ++i) v.push_back(at(-50 * c + 100 * c * i / n, -50 * s + 100 * s * i / n));
            for (int i = n; i >= 0; --i)
                v.push_back(at(-50 * c + 100 * c * i / n - width * s, -50 * s + 100 * s * i / n + width * c));
            break;
        }
        case 3:  // a rectangle whose side runs its full height many times
            v.push_back(at(60, -40));
            v.push_back(at(60, 40));
            for (int i = 0; i <= n; ++i) v.push_back(at(-40 + 30.0 * (n - i) / n, i % 2 == 0 ? 40 : -40));
            break;
        case 4:  // a circle of many edges
            for (int i = 0; i < 8 * n; ++i) {
                const double a = 2 * std::numbers::pi * i / (8 * n);
                v.push_back(at(40 * std::cos(a), 40 * std::sin(a)));
            }
            break;
        case 5:  // a strip topped by a comb of teeth a twentieth of a pixel tall
            v.push_back(at(-50, 10));
            for (int i = 0; i <= 2 * n; ++i) v.push_back(at(-50 + 100.0 * i / (2 * n), i % 2 == 0 ? 0 : -0.05));
            v.push_back(at(50, 10));
            break;
        case 6:  // on a grid of a quarter of a pixel, so that rows, columns and horizontal edges repeat, and runs back
            for (int i = 0; i < n; ++i) v.push_back(at(0.25 * below(40), 0.25 * below(40)));
            break;
        default: {  // near the ends of the fixed range, crossing itself
            for (int i = 0; i < n; ++i) {
                const auto end = [&] {
                    const int32_t far = below(2) ? INT32_MAX - below(100000) : INT32_MIN + below(100000);
                    return below(3) ? far : static_cast<int32_t>(random_());
                };
                v.push_back({end(), end()});
            }
        }
        }
        return v;
    }

    // Points where the answers change: vertices, and beside them, points on edges and at a distance from them, and
    // anywhere in the bounds, on a vertex's row or column too.
    FixedPoint point(const Outline& s, int64_t distance) {
        const int i = below(s.count());
        const FixedPoint a = s.points[i], b = s.points[i + 1];
        const auto nudge = [&](int64_t v, int64_t by) { return saturate32(v + by); };
        const int64_t offsets[] = {0,           1, -1, distance - 1, distance, distance + 1, -distance, -distance - 1,
                                   3 * distance};
        const int64_t dx = offsets[below(9)], dy = offsets[below(9)];
        const LongRect& r = s.bounds;
        switch (below(6)) {
        case 0: return {nudge(a.x, dx), nudge(a.y, dy)};
        case 1: {  // on the edge, or beside it across its direction
            const double t = real(0, 1), length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
            const double off = length == 0 ? 0 : static_cast<double>(offsets[below(9)]) / length;
            return {saturate32(std::llround(a.x + t * (double(b.x) - a.x) - off * (double(b.y) - a.y))),
                    saturate32(std::llround(a.y + t * (double(b.y) - a.y) + off * (double(b.x) - a.x)))};
        }
        case 2: return {saturate32(std::llround(real(r.left - 1.0 * fixed_one, r.right + 1.0 * fixed_one))), a.y};
        case 3: return {a.x, saturate32(std::llround(real(r.top - 1.0 * fixed_one, r.bottom + 1.0 * fixed_one)))};
        default:
            return {saturate32(std::llround(real(r.left, r.right))), saturate32(std::llround(real(r.top, r.bottom)))};
        }
    }

private:
    std::mt19937 random_;
};

std::string describe(const Outline& s) {
    std::ostringstream out;
    for (const FixedPoint p : s.points) out << p.x << ',' << p.y << ' ';
    return out.str();
}

// Each answer of the trees, and of the bands, whose walks pass over blocks of edges that lie away from a point or an
// edge, is the plain one, and what the trees met lies within what their work said beforehand. A point is clear of
// the edges within a reach of any size only where the plain walk finds none, and where it may test as many edges as
// it likes, wherever the walk finds none; with fewer, it tests no more than it may, as its work says.
TEST(SubpathEdges, GiveThePlainAnswersAndMeetNoMoreThanTheirWork) {
    constexpr int kinds = 8, shapes_of_each_kind = 40, queries = 400;
    Shapes shapes(39);
    std::mt19937 reaches(41);  // apart, so that the shapes and points stay those of the other answers
    for (int kind = 0; kind < kinds; ++kind) {
        int wrong = 0;
        for (int n = 0; n < shapes_of_each_kind; ++n) {
            const Outline s = make_outline(shapes.make(kind));
            SubpathEdges edges(s);
            edges.index();
            const EdgeBands bands(s);
            for (int q = 0; q < queries; ++q) {
                const int64_t distance = q % 3 == 0   ? on_edge_distance
                                         : q % 3 == 1 ? rounding_distance
                                                      : 1 + shapes.below(on_edge_distance);
                const FixedPoint p = shapes.point(s, distance), e = shapes.point(s, distance);
                uint64_t probes = 0, met = edges.met();
                const uint64_t place_work = edges.place_work(p, distance, probes);
                const Place place = edges.place(p, distance);
                EXPECT_LE(edges.met() - met, place_work) << "placing " << p;
                met = edges.met();
                const bool contains = edges.contains(p);
                EXPECT_LE(edges.met() - met, edges.contains_work());
                met = edges.met();
                const uint64_t crossing_work = edges.crossing_work(p, e, probes);
                const bool crossed = edges.crossed_by(p, e, distance);
                EXPECT_LE(edges.met() - met, crossing_work) << "crossing " << p << " to " << e;
                const int64_t reach = distance + (q % 2 == 0 ? 0 : static_cast<int64_t>(reaches() % (16 * fixed_one)));
                const uint64_t most = q % 4 < 2 ? UINT64_MAX : reaches() % 48;
                met = edges.met();
                const uint64_t clear_work = edges.clear_work(p, reach, most, probes);
                const bool clear = edges.clear_around(p, reach, most);
                EXPECT_LE(edges.met() - met, clear_work) << "clearing " << p << " by " << reach;
                const bool plain_clear = std::none_of(s.points.begin(), s.points.end() - 1, [&](const FixedPoint& a) {
                    return point_near_edge(p, a, (&a)[1], reach);
                });
                const Place plain = plain_place(s, p, distance);
                const bool ok = place == plain && contains == plain_contains(s, p) &&
                                crossed == plain_crossed_by(s, p, e, distance) && bands.place(p, distance) == plain &&
                                bands.contains(p) == contains && bands.crossed_by(p, e, distance) == crossed &&
                                (clear ? plain_clear : most != UINT64_MAX || !plain_clear);
                if (!ok && wrong++ < 3) {
                    ADD_FAILURE() << "kind " << kind << ", point " << p << " to " << e << " at " << distance
                                  << ": placed " << int(place) << " for " << int(plain) << ", crossed " << crossed
                                  << ", clear by " << reach << " " << clear << "\n"
                                  << describe(s);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "kind " << kind;
    }
}

// Subpaths of so many edges that the bands pass over whole parts of many blocks: a circle that has over a thousand
// bands, a comb whose thousands of teeth share one, and one of ten times as many from its right, whose parts are of
// parts, a side that zigzags down its full height, and a walk to and fro along a thin strip that crosses itself
// everywhere. Points and edges about their edges, and across the whole of them, get the plain answers from the bands.
TEST(SubpathEdges, BandsOfSubpathsOfManyEdgesGiveThePlainAnswers) {
    constexpr int edges = 6000;
    std::mt19937 random(53);
    std::uniform_real_distribution<double> unit(0, 1);
    // From one end to the other, so that the first parts of its band lie at the end it begins from.
    const auto comb = [](int teeth, double from, double to) {
        Vertices v{at(from, 10)};
        for (int i = 0; i < 2 * teeth; ++i)
            v.push_back(at(from + (to - from) * i / (2 * teeth), i % 2 == 0 ? 0 : -0.05));
        v.push_back(at(to, 10));
        return v;
    };
    Vertices circle, zigzag{at(560, 40), at(560, 560)}, walk;
    for (int i = 0; i < edges; ++i) {
        const double a = 2 * std::numbers::pi * i / edges;
        circle.push_back(at(300 + 250 * std::cos(a), 300 + 250 * std::sin(a)));
        zigzag.push_back(at(40 + 500.0 * (edges - i) / edges, i % 2 == 0 ? 560 : 40));
        walk.push_back(at(50 + 500 * unit(random), 300 + unit(random)));
    }
    Shapes shapes(59);
    for (const auto& [vertices, queries] : {std::pair{circle, 1500},
                                            {comb(edges / 2, 50, 550), 1500},
                                            {comb(5 * edges, 550, 50), 200},
                                            {zigzag, 1500},
                                            {walk, 1500}}) {
        const Outline s = make_outline(vertices);
        const EdgeBands bands(s);
        for (int n = 0; n < queries; ++n) {
            const int64_t distance = n % 3 == 0 ? rounding_distance : on_edge_distance;
            const FixedPoint p = shapes.point(s, distance), q = shapes.point(s, distance);
            ASSERT_EQ(bands.place(p, distance), plain_place(s, p, distance)) << p << " of " << s.points[0];
            ASSERT_EQ(bands.contains(p), plain_contains(s, p)) << p << " of " << s.points[0];
            ASSERT_EQ(bands.crossed_by(p, q, distance), plain_crossed_by(s, p, q, distance))
                << p << " to " << q << " of " << s.points[0];
        }
    }
}

// Small squares and triangles about the places where the answers change, each to be tested against the subpath.
std::vector<Outline> fill_about(Shapes& shapes, const Outline& outer, int inners) {
    std::vector<Outline> fill = {outer};
    for (int i = 0; i < inners; ++i) {
        const FixedPoint p = shapes.point(outer, on_edge_distance);
        const double side = i % 3 == 0 ? 0.02 : i % 3 == 1 ? 0.3 : 2;
        const double x = fixed_to_real(p.x), y = fixed_to_real(p.y);
        fill.push_back(make_outline(i % 2 == 0
                                        ? Vertices{at(x, y), at(x + side, y), at(x + side, y + side), at(x, y + side)}
                                        : Vertices{at(x, y), at(x + side, y + side / 2), at(x, y + side)}));
    }
    return fill;
}

// An outer subpath whose bands hold many edges, tested thousands of times, a third of them with their work said
// first: its tests answer as the reference does and meet no more than their work said, on both sides of the turn
// from the bands to the trees. The comb's tests turn, and meet less than twice what the bands alone would, which pass
// over most of its teeth a block at a time, and its pairs' work is said by the trees after; the tall side's edges span
// every slab of the trees too, which are dropped.
TEST(SubpathEdges, TestsTurnFromBandsToTreesAndKeepTheReferencesAnswers) {
    constexpr int inners = 2000;
    Shapes shapes(7);
    for (const auto& [kind, turns] : {std::pair{3, false}, {5, true}}) {  // a tall side that zigzags, a comb
        Vertices outer;
        while (outer.size() < 250) outer = shapes.make(kind);
        const std::vector<Outline> fill = fill_about(shapes, make_outline(outer), inners);
        NestingWork work;
        SubpathTests tests(fill, work);
        const EdgeBands bands(fill[0]);
        int wrong = 0;
        for (size_t i = 1; i < fill.size(); ++i) {
            const int64_t distance = i % 4 == 0 ? rounding_distance : on_edge_distance;
            const size_t said = i % 3 == 0 ? tests.work(i, 0, distance) : SIZE_MAX;
            const uint64_t tested = work.units();
            const bool inside = tests.lies_inside(i, 0, distance);
            EXPECT_LE(work.units() - tested, said) << "kind " << kind << ", subpath " << i;
            if (inside != reference_lies_inside(fill[i], fill[0], distance) && wrong++ < 3)
                ADD_FAILURE() << "kind " << kind << ", subpath " << i << " at " << distance << ":\n"
                              << describe_fill({fill[0], fill[i]});
            // What the bands alone would meet, but for the middle.
            const Outline& s = fill[i];
            bool outside = false;
            for (int k = 0; k < s.count() && !outside; ++k)
                outside = bands.place(s.points[k], distance) == Place::outside;
            for (int k = 0; k < s.count() && !outside; ++k)
                outside = bands.crossed_by(s.points[k], s.points[k + 1], distance);
        }
        if (!turns) continue;
        EXPECT_LT(work.units(), 2 * bands.met()) << "kind " << kind << " of " << fill[0].count() << " edges";
        // Its edges are kept in trees now: what its pairs are said to take is what the trees meet, far below the
        // most that the bands meet, which tests that have just begun say.
        NestingWork begun;
        SubpathTests by_bands(fill, begun);
        uint64_t said = 0, said_by_bands = 0;
        for (size_t i = 1; i < fill.size(); ++i) {
            said += tests.work(i, 0, on_edge_distance);
            said_by_bands += by_bands.work(i, 0, on_edge_distance);
        }
        EXPECT_LT(4 * said, said_by_bands) << "kind " << kind << " of " << fill[0].count() << " edges";
    }
}

// An outer subpath of a few edges, on either side of the most that are tested against one by one, nothing kept for
// it: stars, and a triangle and a square with a thin notch, and small subpaths about its edges and corners, which
// about the notch's end it crosses with no corner of theirs outside, tested at both distances. Each answer is the
// reference's, and once each subpath's middle is known (its finding counts on its own), each test meets no more than
// its work said.
TEST(SubpathEdges, TestsAgainstASubpathOfFewEdgesKeepTheReferencesAnswersAndTheirWork) {
    Shapes shapes(61);
    std::vector<Vertices> outers;
    for (const int corners : {3, 4, 7, 11}) {
        Vertices star;
        for (int i = 0; i < corners; ++i) {
            const double a = 2 * std::numbers::pi * (i + shapes.real(0, 0.9)) / corners, r = shapes.real(0.5, 3);
            star.push_back(at(r * std::cos(a), r * std::sin(a)));
        }
        outers.push_back(star);
    }
    const Vertices notch{at(2.05, 4), at(2.05, 2), at(1.95, 2), at(1.95, 4)};
    outers.push_back({at(0, 0), at(4, 0), at(4, 4)});
    outers.back().insert(outers.back().end(), notch.begin(), notch.end());
    outers.push_back({at(0, 0), at(4, 0), at(4, 4)});
    outers.back().insert(outers.back().end(), notch.begin(), notch.end());
    outers.back().push_back(at(0, 4));
    for (const Vertices& outer : outers) {
        const size_t corners = outer.size();
        std::vector<Outline> fill = fill_about(shapes, make_outline(outer), 600);
        for (const FixedPoint corner : outer) {
            const double x = fixed_to_real(corner.x), y = fixed_to_real(corner.y), half = shapes.real(0.05, 0.4);
            fill.push_back(make_outline(
                {at(x - half, y - half), at(x + half, y - half), at(x + half, y + half), at(x - half, y + half)}));
        }
        NestingWork work;
        SubpathTests tests(fill, work);
        int inside = 0;
        for (size_t i = 1; i < fill.size(); ++i) {
            const int64_t distance = i % 2 == 0 ? rounding_distance : on_edge_distance;
            const bool answer = tests.lies_inside(i, 0, distance);
            inside += answer;
            EXPECT_EQ(answer, reference_lies_inside(fill[i], fill[0], distance))
                << corners << " corners, subpath " << i << " at " << distance << ":\n"
                << describe_fill({fill[0], fill[i]});
        }
        EXPECT_GT(inside, 30) << corners << " corners";
        for (size_t i = 1; i < fill.size(); ++i) {
            const int64_t distance = i % 2 == 0 ? rounding_distance : on_edge_distance;
            const size_t said = tests.work(i, 0, distance);
            const uint64_t tested = work.units();
            tests.lies_inside(i, 0, distance);
            EXPECT_LE(work.units() - tested, said) << corners << " corners, subpath " << i;
        }
    }
}

// Discs about one middle whose notches poke into every smaller one, and the same discs mirrored across the middle, each
// tested in a larger one of either kind, its notch at another angle: each pair, at both distances, half of them with
// their work said first, is answered as the reference answers it, and meets no more than was said.
TEST(SubpathEdges, APokingNotchKeepsTheReferencesAnswersAndTheWorkSaid) {
    const CostlyFill* discs = nullptr;
    for (const CostlyFill& costly : costly_fills())
        if (std::string_view(costly.name) == "notched discs across one another") discs = &costly;
    ASSERT_NE(discs, nullptr);
    std::vector<Outline> fill = discs->make(2048);
    const size_t count = fill.size();
    for (size_t i = 0; i < count; ++i) {
        Vertices turned;
        for (int k = 0; k < fill[i].count(); ++k) {
            const FixedPoint p = fill[i].points[k];
            turned.push_back({2 * at(320, 240).x - p.x, p.y});
        }
        fill.push_back(make_outline(turned));
    }
    NestingWork work;
    SubpathTests tests(fill, work);
    int inside = 0, wrong = 0, pairs = 0;
    for (size_t i = 0; i < fill.size(); ++i) {
        for (size_t j = i % count + 1; j < count; ++j) {
            const size_t outer = (i / count == j % 2 ? j : j + count);
            const int64_t distance = pairs % 3 == 0 ? rounding_distance : on_edge_distance;
            const size_t said = pairs++ % 2 == 0 ? tests.work(i, outer, distance) : SIZE_MAX;
            const uint64_t tested = work.units();
            const bool answer = tests.lies_inside(i, outer, distance);
            EXPECT_LE(work.units() - tested, said) << "subpath " << i << " in " << outer;
            inside += answer;
            if (answer != reference_lies_inside(fill[i], fill[outer], distance) && wrong++ < 3)
                ADD_FAILURE() << "subpath " << i << " in " << outer << " at " << distance;
        }
    }
    EXPECT_GT(inside, 10);
}

// Discs about one middle, 0.45 px apart, their rims of edges about 4 px, each with notches 0.2 px wide that end 2 px
// from the middle, each notch leaving the rim at an edge slanted in from the vertex before, to 98 per cent of the
// rim's radius: a smaller disc whose rim lies beyond that is crossed by the slanted edge and not by the notch.
std::vector<Outline> bevelled_discs(int discs, int notches) {
    using std::numbers::pi;
    std::vector<Outline> fill;
    for (int i = 0; i < discs; ++i) {
        const double r = 40 + 0.45 * i;
        const int rim = std::max(16, static_cast<int>(2 * pi * r / 4));
        std::vector<double> angles;
        for (int q = 0; q < notches; ++q) angles.push_back(std::fmod(2 * pi * (i * 0.618 + q * 0.37), 2 * pi));
        Vertices disc;
        for (int k = 0; k < rim; ++k) {
            const double a = 2 * pi * k / rim;
            disc.push_back(at(320 + r * std::cos(a), 240 + r * std::sin(a)));
            for (const double notch : angles) {
                if (notch < a || notch >= a + 2 * pi / rim) continue;
                const double c = std::cos(notch), s = std::sin(notch);
                const double out = 0.98 * r * std::cos(pi / rim) / std::cos(notch - a - pi / rim);
                for (const auto& [along, across] : {std::pair{out, -0.1}, {2.0, -0.1}, {2.0, 0.1}, {out, 0.1}})
                    disc.push_back(at(320 + along * c - across * s, 240 + along * s + across * c));
            }
        }
        fill.push_back(make_outline(disc));
    }
    return fill;
}

// Such discs with one to three notches, each tested in every larger one, are answered as the reference answers them,
// meeting no more than their work said, where it was said first.
// Where they have one notch and the reference finds the smaller one outside, the test is told by the larger one's
// edges from its vertices nearest the middle, so that those tests meet fewer units in all than the smaller discs have
// edges, where a walk along each smaller one up to the slanted edge would meet more.
TEST(SubpathEdges, ANotchThatLeavesTheRimAtASlantIsToldByItsOwnEdges) {
    for (int notches = 1; notches <= 3; ++notches) {
        const std::vector<Outline> fill = bevelled_discs(48, notches);
        NestingWork work;
        SubpathTests tests(fill, work);
        for (size_t j = 0; j < fill.size(); ++j) tests.lies_inside(0, j, on_edge_distance);  // lists every disc once
        uint64_t tested = 0, edges = 0;
        int outside = 0;
        for (size_t i = 1; i < fill.size(); ++i) {
            for (size_t j = i + 1; j < fill.size(); ++j) {
                const bool expected = reference_lies_inside(fill[i], fill[j], on_edge_distance);
                const size_t said = (i + j) % 2 == 0 ? tests.work(i, j, on_edge_distance) : SIZE_MAX;
                const uint64_t before = work.units();
                EXPECT_EQ(tests.lies_inside(i, j, on_edge_distance), expected)
                    << notches << " notches, " << i << " in " << j;
                EXPECT_LE(work.units() - before, said) << notches << " notches, " << i << " in " << j;
                if (expected) continue;
                tested += work.units() - before;
                edges += static_cast<uint64_t>(fill[i].count());
                ++outside;
            }
        }
        EXPECT_GT(outside, 900) << notches << " notches";
        if (notches == 1) {
            EXPECT_LT(tested, edges);
        }
    }
}

// Subpaths whose middle row has no span wider than a unit, so that finding their middle tries the other rows: a sliver,
// a thin zigzag down a line and back, and one that crosses itself on that row, their vertices 0.1 px inside the right
// side of a square, tested against one by one, and of one with a comb for its top, tested against by bands. Each lies
// on that side, so each test needs the middle, and meets no more than its work said before it, the first time too.
TEST(SubpathEdges, TestsOfSubpathsWithNoMiddleOnTheirMiddleRowMeetNoMoreThanTheirWork) {
    const auto beside = [](double y) { return FixedPoint{at(99.9, y).x - 1, at(99.9, y).y}; };
    Vertices zigzag;
    for (int i = 0; i < 30; ++i) zigzag.push_back(at(99.9, 10 + 3.0 * i));
    for (int i = 30; i-- > 0;) zigzag.push_back(beside(11.5 + 3.0 * i));
    const std::vector<Vertices> inners{
        {at(99.9, 20), beside(60), at(99.9, 100)}, zigzag, {at(99.9, 20), beside(100), at(99.9, 100), beside(20)}};
    Vertices comb{at(0, 200), at(0, 0)};
    for (int i = 1; i < 40; ++i) comb.push_back(at(2.5 * i, i % 2 == 0 ? 0 : 2));
    comb.insert(comb.end(), {at(100, 0), at(100, 200)});
    for (const Vertices& outer : {Vertices{at(0, 0), at(100, 0), at(100, 200), at(0, 200)}, comb}) {
        std::vector<Outline> fill{make_outline(outer)};
        for (const Vertices& inner : inners) fill.push_back(make_outline(inner));
        NestingWork work;
        SubpathTests tests(fill, work);
        for (size_t i = 1; i < fill.size(); ++i) {
            const size_t said = tests.work(i, 0, on_edge_distance);
            const uint64_t tested = work.units();
            const bool inside = tests.lies_inside(i, 0, on_edge_distance);
            EXPECT_LE(work.units() - tested, said) << outer.size() << " corners, subpath " << i;
            EXPECT_EQ(inside, reference_lies_inside(fill[i], fill[0], on_edge_distance))
                << outer.size() << " corners, subpath " << i;
        }
    }
}

// Such a subpath in fills that every way places, against the reference.
TEST(SubpathEdges, EveryWayPlacesWhatLiesAboutAManyEdgedSubpathAsTheReferenceDoes) {
    Shapes shapes(11);
    for (const int kind : {3, 4, 5}) {
        const std::vector<Outline> fill = fill_about(shapes, make_outline(shapes.make(kind)), 400);
        for (const FillRule rule : {FillRule::even_odd, FillRule::nonzero}) {
            const std::vector<SubpathPlace> expected = reference_places(fill, rule);
            for (const NestingWay way : nesting_ways)
                EXPECT_EQ(place_differences(place_subpaths(fill, rule, way), expected), "")
                    << "kind " << kind << " by " << nesting_way_name(way);
        }
    }
}

// Small subpaths of few edges over one another, squares, triangles and thin bars turned a little, each within the
// on-edge distance of the other's edges, as in a clump, squares of up to 3 px over the same square turned a little
// about its middle, and a thin triangle whose corners lie on the sides of a shape with a notch, and on the notch's,
// whose long edge crosses the notch away from its ends: every vertex lies on an edge of the other, and the middle, the
// edges or both decide, which the tests of a few edges ask in their own order. Each answer is the reference's, at
// both distances, and each test meets no more than its work said.
TEST(SubpathEdges, SmallSubpathsOverOneAnotherKeepTheReferencesAnswersAndTheirWork) {
    std::mt19937 random(71);
    const auto real = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    const auto turned_square = [&](double x, double y, double size, double turn) {
        Vertices corners;
        for (const auto& [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
            corners.push_back(at(x + size * (u * std::cos(turn) - v * std::sin(turn)),
                                 y + size * (u * std::sin(turn) + v * std::cos(turn))));
        }
        return make_outline(corners);
    };
    const auto shape = [&](double x, double y) {
        const double size = real(0.02, 0.3), turn = real(-0.2, 0.2);
        Vertices corners;
        switch (random() % 3) {
        case 0:  // a square
            for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
                corners.push_back(at(x + size * u, y + size * v));
            break;
        case 1:  // a triangle
            corners = {at(x, y), at(x + size, y + real(-0.1, 0.1)), at(x + real(0, size), y + size)};
            break;
        default:  // a bar ten times as long as it is wide
            for (const auto& [u, v] : {std::pair{-0.5, -0.05}, {0.5, -0.05}, {0.5, 0.05}, {-0.5, 0.05}}) {
                corners.push_back(at(x + size * (u * std::cos(turn) - v * std::sin(turn)),
                                     y + size * (u * std::sin(turn) + v * std::cos(turn))));
            }
        }
        return make_outline(corners);
    };
    int all_on_edges = 0, inside = 0, crossed = 0;
    for (int n = 0; n < 3000; ++n) {
        const double x = real(0, 4), y = real(0, 4), size = real(0.5, 3);
        const auto jitter = [&](double u, double v) {
            return at(x + u + real(-0.05, 0.05), y + v + real(-0.05, 0.05));
        };
        std::vector<Outline> fill;
        if (n % 4 == 0) {
            fill = {turned_square(x, y, size, 0), turned_square(x, y, size, real(-0.15, 0.15))};
        } else if (n % 4 == 1) {
            const Vertices notched{at(x, y),           at(x + 4, y),       at(x + 4, y + 4),  at(x + 2.1, y + 4),
                                   at(x + 2.1, y + 2), at(x + 1.9, y + 2), at(x + 1.9, y + 4)};
            fill = {make_outline(notched), make_outline({jitter(1.5, 3), jitter(3.9, 3), jitter(2, 3.1)})};
        } else {
            fill = {shape(x, y), shape(x + real(-0.15, 0.15), y + real(-0.15, 0.15))};
        }
        for (const int64_t distance : {rounding_distance, on_edge_distance}) {
            for (const auto& [inner, outer] : {std::pair{1, 0}, {0, 1}}) {
                NestingWork work;
                SubpathTests tests(fill, work);
                const size_t said = tests.work(inner, outer, distance);
                const uint64_t before = work.units();
                const bool answer = tests.lies_inside(inner, outer, distance);
                EXPECT_LE(work.units() - before, said) << describe_fill(fill);
                ASSERT_EQ(answer, reference_lies_inside(fill[inner], fill[outer], distance))
                    << "at " << distance << ", " << inner << " in " << outer << ":\n"
                    << describe_fill(fill);
                const Outline& s = fill[inner];
                bool on_edges = bounds_may_hold(s.bounds, fill[outer].bounds, distance);
                for (int k = 0; k < s.count(); ++k)
                    on_edges &= plain_place(fill[outer], s.points[k], distance) == Place::on_edge;
                if (!on_edges) continue;
                ++all_on_edges;
                inside += answer;
                for (int k = 0; k < s.count(); ++k)
                    crossed += plain_crossed_by(fill[outer], s.points[k], s.points[k + 1], distance);
            }
        }
    }
    EXPECT_GT(all_on_edges, 2000);
    EXPECT_GT(inside, 300);
    EXPECT_GT(crossed, 100);
}

// Points about edges at every scale up to the whole fixed range, and edges of no length: on the edge, beside it, near
// its ends and beyond them, where the nearest point is an end; and points exactly the distance from slanted edges,
// and a unit nearer or further, where doubles alone would round either way. `point_near_edge` answers as the exact
// distance to the segment says.
TEST(SubpathEdges, PointsNearEdgesAsTheirExactDistanceSays) {
    std::mt19937 random(73);
    const auto offset = [&](int64_t reach) { return std::uniform_int_distribution<int64_t>(-reach, reach)(random); };
    const auto clamped = [](int64_t v) { return static_cast<Fixed>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    const auto check = [](FixedPoint p, FixedPoint a, FixedPoint b, int64_t distance) {
        const bool expected = reference_near_segment(p, a, b, distance);
        EXPECT_EQ(point_near_edge(p, a, b, distance), expected)
            << "(" << p.x << ", " << p.y << ") by (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ") at "
            << distance;
        return expected;
    };
    int near = 0;
    for (const int bits : {4, 12, 20, 28, 32}) {
        const int64_t reach = int64_t{1} << (bits - 1);
        for (int n = 0; n < 4000; ++n) {
            const FixedPoint a{clamped(offset(reach)), clamped(offset(reach))};
            const FixedPoint b = n % 8 == 0 ? a : FixedPoint{clamped(offset(reach)), clamped(offset(reach))};
            const int64_t distance = n % 2 == 0 ? rounding_distance : on_edge_distance;
            // About an end, or a point along the edge or beyond it, moved across by about the distance.
            const FixedPoint from = n % 3 == 0 ? b : a;
            const double t = std::uniform_real_distribution<double>(-0.5, 1.5)(random);
            const FixedPoint p =
                n % 3 == 2 ? FixedPoint{clamped(std::llround(a.x + t * (double(b.x) - a.x)) + offset(2 * distance)),
                                        clamped(std::llround(a.y + t * (double(b.y) - a.y)) + offset(2 * distance))}
                           : FixedPoint{clamped(from.x + offset(2 * distance)), clamped(from.y + offset(2 * distance))};
            near += check(p, a, b, distance);
        }
    }
    EXPECT_GT(near, 5000);
    // Along sides whose slopes are Pythagorean, a point is a whole number of units across from the side's line: from
    // (a, b, c) with a^2 + b^2 = c^2, a step (u, v) off the line where a u + b v = c d lies exactly d from it, and
    // these steps go nearly straight across.
    const std::array<std::array<int64_t, 5>, 3> slopes{
        {{3, 4, 5, 9832, 13106}, {5, 12, 13, 6308, 15121}, {8, 15, 17, 7711, 14456}}};
    int exactly = 0;
    for (const auto& [a, b, c, u, v] : slopes) {
        ASSERT_EQ(a * a + b * b, c * c);
        ASSERT_EQ(a * u + b * v, c * on_edge_distance);
        for (int n = 0; n < 2000; ++n) {
            const int64_t length = std::uniform_int_distribution<int64_t>(1, 4000)(random);
            const FixedPoint from{clamped(offset(int64_t{1} << 24)), clamped(offset(int64_t{1} << 24))};
            const FixedPoint to{clamped(from.x + b * length), clamped(from.y - a * length)};
            const int64_t at = std::uniform_int_distribution<int64_t>(0, length)(random);
            const int64_t shift = n % 3 - 1;  // a unit in, none, or a unit out
            const FixedPoint p{clamped(from.x + b * at + u), clamped(from.y - a * at + v + shift)};
            const bool expected = check(p, from, to, on_edge_distance);
            if (shift == 0) exactly += expected;
        }
    }
    EXPECT_GT(exactly, 1500);
}

// Pairs of edges at every scale up to the whole fixed range, where their sides no longer fit in 64 bits, random and
// with ends on one line: `edges_cross` answers as the plain 128-bit sides do.
TEST(SubpathEdges, EdgesCrossAsTheirExactSidesSayAtEveryScale) {
    std::mt19937 random(67);
    const auto coordinate = [&](int64_t centre, int64_t reach) {
        const int64_t c = centre + std::uniform_int_distribution<int64_t>(-reach, reach)(random);
        return static_cast<Fixed>(std::clamp<int64_t>(c, INT32_MIN, INT32_MAX));
    };
    int crossed = 0;
    for (const int bits : {8, 24, 29, 30, 31, 32}) {
        const int64_t reach = int64_t{1} << (bits - 1), about = std::max<int64_t>(INT32_MAX - reach, 0);
        for (int n = 0; n < 4000; ++n) {
            const int64_t cx = coordinate(0, about), cy = coordinate(0, about);
            const auto point = [&] { return FixedPoint{coordinate(cx, reach), coordinate(cy, reach)}; };
            const FixedPoint a = point(), b = point();
            FixedPoint c = point(), d = point();
            if (n % 4 == 0) {  // c on the line through a and b, or beyond it by a hair
                const int64_t step = std::uniform_int_distribution<int64_t>(-2, 2)(random);
                c = {static_cast<Fixed>(std::clamp<int64_t>(2 * int64_t{b.x} - a.x, INT32_MIN, INT32_MAX)),
                     static_cast<Fixed>(std::clamp<int64_t>(2 * int64_t{b.y} - a.y + step, INT32_MIN, INT32_MAX))};
            }
            const int64_t distance = n % 2 == 0 ? rounding_distance : on_edge_distance;
            const bool plain = side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0 &&
                               !edges_touch(a, b, c, d, distance);
            crossed += plain;
            ASSERT_EQ(edges_cross(a, b, c, d, distance), plain)
                << bits << " bits: (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ") and (" << c.x
                << ", " << c.y << ") to (" << d.x << ", " << d.y << ")";
        }
    }
    EXPECT_GT(crossed, 1000);
}

}  // namespace
}  // namespace velloro
