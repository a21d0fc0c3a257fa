// Every dab that a brush can lay, built in advance: each size at each angle at each position within a pixel.
#pragma once

#include "base/memory.h"
#include "base/result.h"
#include "engine/brush/dab_mask.h"

namespace velloro {

struct DabEntry {
    Fixed size = 0;
    DabMatrix matrix;            // of its angle, when the set has several
    int phase_count = 1;         // positions within a pixel, each way: 1, 2, 4 or 8
    std::vector<DabMask> masks;  // at phase_count x y phase + x phase

    friend bool operator==(const DabEntry&, const DabEntry&) = default;
};

struct DabSet {
    VariantDabBlock dab_built_copy;  // the block it was built from, with the counts and matrices of the build
    std::vector<DabEntry> entries;   // empty when there is no set
    MemoryClaim claim;

    int size_steps() const { return dab_built_copy.size_steps; }
    int angle_steps() const { return dab_built_copy.angle_steps; }
    const DabEntry& entry(int size_index, int angle_index) const {
        return entries[angle_index * size_steps() + size_index];
    }
};

// Nothing when the memory budget cannot hold it. The block is within the controls' ranges.
std::optional<DabSet> make_dab_set(const VariantDabBlock& block);

// The dabs of the current variant.
const DabSet& current_dab_set();

// Makes the set current, and the block it was built from the current dab block.
void install_dab_set(DabSet set);

// Builds the dabs of the current dab block, after limiting it to the controls' ranges. A failure leaves no set.
Result<> build_dab_set();

// True when the geometry has changed since the dabs were built. A stroke must then be refused, though one that has
// begun goes on with the dabs that it began with.
bool dab_set_is_stale();

// What any dab of the current set may touch, around its centre.
Rect get_dab_set_extent();

}  // namespace velloro
