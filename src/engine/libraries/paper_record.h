// Papers as libraries store them, and scaling them.
#pragma once

#include "base/pixel_image.h"
#include "base/resource_file.h"
#include "engine/brush/grain.h"

namespace velloro {

inline constexpr OSType paper_type = os_type("QVPG");
inline constexpr OSType old_paper_type = os_type("QVFP");  // with pixels in colour

// Of either type. Nothing when the paper has no pixels, or fewer than it claims.
std::optional<GrainTile> read_paper_record(const Resource& paper);
Bytes make_paper_record(const GrainTile& tile);

// Whether a resource file could hold a paper of that size at all.
bool paper_fits_library(int width, int height);

// In greys, repeated from the top left to fill that size.
PixelImage tile_grain(const GrainTile& tile, int width, int height);

// A PICT for a list cell. Empty when the paper is damaged.
Bytes make_paper_thumbnail(const Resource& paper);

// The tile, still seamless, at that scale. Nothing when the memory budget cannot hold it.
std::optional<GrainTile> resample_grain(const GrainTile& tile, Fixed scale);

}  // namespace velloro
