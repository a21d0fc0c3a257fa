// Picture files for tests: written by other people's programs, or by hand.
#pragma once

#include <gtest/gtest.h>

#include "base/pixel_image.h"
#include "support/folders.h"

namespace velloro {

// Runs a shell command in the folder, where `magick` is ImageMagick's converter. A failure fails the test.
void run_in(const ScratchFolder& folder, const std::string& command);

Bytes contents_of(const Path& file);

// Binary PPM or PGM of 8 bits; mask bytes are 0.
PixelImage read_pnm(const Path& file);
Bytes encode_ppm(const PixelImage& image);

// Mask bytes do not count. A failure names the first pixel that differs.
testing::AssertionResult same_colours(const PixelImage& actual, const PixelImage& expected);

// Smooth in places, flat in others, and noisy in the rest; mask bytes are 255.
PixelImage varied_image(int width, int height);

}  // namespace velloro
