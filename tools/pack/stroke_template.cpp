// Points spread evenly but irregularly over a square whose opposite edges meet.
#include "pack/stroke_template.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/effects/stroke_template.h"

namespace velloro {
namespace {

constexpr size_t sample_count = 256;
constexpr size_t candidates_per_sample = 500;

// In 2^32nds, so that differences wrap around the square by themselves.
struct Spot {
    uint32_t x;
    uint32_t y;
};

double room_around(Spot spot, const std::vector<Spot>& others) {
    double least = HUGE_VAL;
    for (const Spot other : others) {
        const double dx = static_cast<int32_t>(spot.x - other.x), dy = static_cast<int32_t>(spot.y - other.y);
        least = std::min(least, dx * dx + dy * dy);
    }
    return least;
}

}  // namespace

void pack_stroke_template(const Path&, ResourceMap& file) {
    std::mt19937 random;  // a sequence of its own, so that the other packers' does not shift
    const auto draw = [&] { return Spot{static_cast<uint32_t>(random()), static_cast<uint32_t>(random())}; };

    // Each new point is the candidate that lies furthest from all before it.
    std::vector<Spot> spots;
    std::vector<Spot> candidates(candidates_per_sample);
    while (spots.size() < sample_count) {
        std::ranges::generate(candidates, draw);
        spots.push_back(std::ranges::max(candidates, {}, [&](Spot spot) { return room_around(spot, spots); }));
    }
    std::ranges::shuffle(spots, random);

    ByteWriter out(memory_order);
    out.u16(sample_count);
    for (const Spot spot : spots) {
        for (const uint32_t value : {spot.x, spot.y, 0u}) out.u32(value);
    }
    file.put({.type = stroke_template_type, .id = stroke_template_id, .data = out.take()});
}

}  // namespace velloro
