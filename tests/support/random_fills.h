// Fills of the shapes where a nesting of subpaths goes wrong, made from a run of choices: a seeded sequence in the
// tests, the input bytes in a fuzzer. All lie within about 100 pixels of the origin.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/outlines/outline.h"

namespace velloro {

// Points of a circle about (x, y) from one angle to another, in radians, as a curve is flattened: `steps` chords, and
// the points between the ends `shift` (0 to 1) of a step along, so that two arcs side by side share no vertex.
std::vector<FixedPoint> arc_points(double x, double y, double radius, double from, double to, int steps, double shift,
                                   bool ends = true);

class Choices {
public:
    virtual ~Choices() = default;
    virtual int below(int n) = 0;  // from 0 to n - 1
    bool one_in(int n) { return below(n) == 0; }
};

class SeededChoices : public Choices {
public:
    explicit SeededChoices(uint32_t seed) : engine_(seed) {}
    int below(int n) override { return static_cast<int>(engine_() % static_cast<uint32_t>(n)); }

private:
    std::mt19937 engine_;
};

// Once the bytes run out, every choice is 0: the first kind, the smallest count, no offset.
class ByteChoices : public Choices {
public:
    explicit ByteChoices(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    int below(int n) override;

private:
    std::span<const uint8_t> bytes_;
};

enum class FillKind {
    crossing_polygons,    // triangles and quadrilaterals anywhere
    grid_shapes,          // rectangles and L-shapes on a grid of 10 pixels
    across_an_edge,       // a small shape across a square's side, in every turn, and holes beside it
    touching_holes,       // holes that share a side of their shape or poke out of it by a tenth of a pixel
    discs_and_bars,       // discs and rings with holes, among thin bars that cross
    nested_squares,       // some as good as identical
    curves_side_by_side,  // arcs flattened apart, 0.1 to 0.2 pixels from each other
    open_rings,           // pairs of small squares in the hollow of rings and by their sides
};
inline constexpr int fill_kinds = 8;

const char* fill_kind_name(FillKind kind);

// Each subpath runs either way, from any of its vertices, in any order among the others. Now and then the shapes of a
// second kind come too.
std::vector<Outline> random_fill(Choices& choices, FillKind kind);

}  // namespace velloro
