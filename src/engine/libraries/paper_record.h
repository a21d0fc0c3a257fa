// Papers as libraries store them, and scaling them.
#pragma once

#include "base/resource_file.h"
#include "engine/brush/grain.h"

namespace velloro {

inline constexpr OSType paper_type = os_type("QVPG");
inline constexpr OSType old_paper_type = os_type("QVFP");  // with pixels in colour

// Of either type. Nothing when the paper has no pixels, or fewer than it claims.
std::optional<GrainTile> read_paper_record(const Resource& paper);
Bytes make_paper_record(const GrainTile& tile);

// The tile, still seamless, at that scale. Nothing when the memory budget cannot hold it.
std::optional<GrainTile> resample_grain(const GrainTile& tile, Fixed scale);

}  // namespace velloro
