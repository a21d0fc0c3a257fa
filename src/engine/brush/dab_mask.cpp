/*
 * Builds the coverage mask of one dab at a given size, angle and position within a pixel.
 * build_dab_mask walks a square grid of pixels, takes each back into a round dab of radius 1, and
 * turns the distance from the centre into a byte through a falloff formula or, for watercolour, a
 * profile table. The finished rows go to DabMask, which trims them and packs them into one buffer.
 * The profile table must have been made for the same size as the mask.
 */
#include "engine/brush/dab_mask.h"

#include <cmath>
#include <numbers>

namespace velloro {
namespace {

constexpr uint8_t watercolour_middle = 65;  // a quarter, with the mark of the inside

// Where the offset lies in the unit dab.
FixedPoint unsqueeze(FixedPoint p, Fixed angle, const VariantDabBlock& block) {
    if (block.squeeze == fixed_one) return p;
    // At angle 0 the squeeze acts on y alone, so the matrix is needed only for turned dabs.
    if (angle == 0) return {p.x, FixDiv(p.y, block.squeeze)};
    const DabMatrix& m = block.inverse_matrix;
    return {fix_mul(m.m00, p.x) + fix_mul(m.m01, p.y), fix_mul(m.m10, p.x) + fix_mul(m.m11, p.y)};
}

// Exact below 1.0; otherwise some value of at least 1.0.
Fixed distance_from_centre(FixedPoint p) {
    const Fixed longer = std::max(std::abs(p.x), std::abs(p.y));
    const Fixed shorter = std::min(std::abs(p.x), std::abs(p.y));
    // Stops before the division by a zero length. A longer side of 1.0 or more already puts the
    // point outside, so the root is spared.
    if (longer == 0 || longer >= fixed_one) return longer;
    const Fract ratio = frac_div(shorter, longer);
    // Unsigned, because with equal sides the sum is 2.0, one more than a signed Fract can hold.
    return frac_mul(longer, frac_sqrt(static_cast<uint32_t>(frac_mul(ratio, ratio)) + fract_one));
}

Fixed falloff(DabType type, Fixed d, Fixed size) {
    const Fixed square = fix_mul(d, d);
    switch (type) {
    case DabType::pointed: return fix_mul(fixed_one - d, fixed_one - d);
    case DabType::soft: return 2 * fix_mul(square, d) - 3 * square + fixed_one;
    case DabType::linear: return fixed_one - d;
    case DabType::dome: return fixed_one - square;
    case DabType::flat: {
        // The rim is one pixel wide: at size 4 it starts at 0.75, and a distance of 0.875 gives a
        // half.
        const Fixed rim = fixed_one - FixDiv(fixed_one, size);
        return d < rim ? fixed_one : fixed_one - fix_mul(d - rim, size);
    }
    default: return d;
    }
}

uint8_t coverage_at(Fixed d, Fixed size, DabType type, const DabProfileTable& profile) {
    if (d >= fixed_one) return 0;
    if (type != DabType::watercolour) return static_cast<uint8_t>(clamp_byte((falloff(type, d, size) * 255) >> 16));
    // The depth inside the edge in pixels, times 16: at size 4 and distance 0.5 it is 2 pixels,
    // entry 32. Deeper than the table's 32 pixels the coverage is the constant middle.
    const size_t sixteenths = (size - fix_mul(d, size)) >> 12;
    return sixteenths < profile.size() ? profile[sixteenths] : watercolour_middle;
}

DabMask build_unit_dab_mask() {
    DabMask mask(1, {});
    mask.add_row(Bytes{255});
    return mask;
}

}  // namespace

void DabMask::add_row(ByteSpan coverage) {
    size_t first = 0, end = coverage.size();
    while (end > 0 && coverage[end - 1] == 0) --end;
    while (first < end && coverage[first] == 0) ++first;
    // A row without coverage still gets its record, so that row numbers keep matching the grid.
    rows_.push_back(
        {static_cast<uint32_t>(coverage_.size()), static_cast<uint16_t>(first), static_cast<uint16_t>(end - first)});
    if (first == end) return;
    coverage_.insert(coverage_.end(), coverage.begin() + first, coverage.begin() + end);
    // These zeros also serve as the margin before the next stored row; the first row has those
    // from the constructor.
    coverage_.resize(coverage_.size() + padding);
}

uint8_t make_dab_profile_value(double from_edge, double radius) {
    using std::numbers::pi;
    constexpr double rise_end = 1.3;
    // A small dab has no room for the full fall: radius 4 ends it at 3 pixels, and radius 2.5 puts
    // start and end both at 1.5, leaving no fall at all.
    const double fall_end = std::min(4.0, radius - 1);
    const double fall_start = std::min(2.0, fall_end);
    const auto to_byte = [](double value) { return clamp_byte(static_cast<int>(value * 255 + 0.5)); };

    // Half a sine wave from 0 up to 1. Clearing the lowest bit marks the outside of the rim, so
    // the rise ends at 254.
    if (from_edge <= rise_end) return to_byte((std::sin(pi * from_edge / rise_end - pi / 2) + 1) / 2) & ~1;
    if (from_edge < fall_start) return 255;
    if (from_edge >= fall_end) return watercolour_middle;
    const double t = (from_edge - fall_start) / (fall_end - fall_start);
    // Falls from 1 to a quarter, quickly at first because of the power: halfway, 3 pixels deep in
    // a large dab, the byte is 113. At the end it is 64 | 1, which meets watercolour_middle
    // without a step.
    return to_byte((std::sin(pi * std::pow(t, 0.6) + pi / 2) + 1) * 0.75 / 2 + 0.25) | 1;
}

DabProfileTable make_dab_profile_table(Fixed size) {
    constexpr Fixed full_rim_size = 334233;  // 5.1: smaller dabs have a narrower rim
    const double radius = size < full_rim_size ? fixed_to_real(size) : 6.0;
    DabProfileTable table;
    for (size_t i = 0; i < table.size(); ++i) table[i] = make_dab_profile_value(i / 16.0, radius);
    return table;
}

DabMask build_dab_mask(Fixed size, Fixed angle, FixedPoint phase, const VariantDabBlock& block,
                       const DabProfileTable& profile) {
    if (block.one_pixel()) return build_unit_dab_mask();

    // A round dab of size 3.5 at phase 0.875 reaches right to offset 4, the last of the 10
    // columns, since the centre is column 5.
    const int centre = fixed_floor(size) + 2;
    const Fixed step = FixDiv(fixed_one, size);
    const FixedPoint corner{FixDiv(-to_fixed(centre) - phase.x, size), FixDiv(-to_fixed(centre) - phase.y, size)};
    DabMask mask(2 * centre, {centre, centre});
    Bytes row(mask.columns());
    for (int i = 0; i < mask.columns(); ++i) {
        for (int j = 0; j < mask.columns(); ++j) {
            // Steps are multiplied and not summed up, so the rounding of one step does not pile up
            // along a row.
            const FixedPoint p = unsqueeze({corner.x + j * step, corner.y + i * step}, angle, block);
            row[j] = coverage_at(distance_from_centre(p), size, block.dab_type, profile);
        }
        mask.add_row(row);
    }
    mask.shrink_to_fit();
    return mask;
}

}  // namespace velloro
