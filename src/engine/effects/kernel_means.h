// The mean colour under an elliptical kernel, for one row of a rectangle after another.
#pragma once

#include <span>
#include <vector>

#include "base/geometry.h"
#include "base/pixel.h"

namespace velloro {

struct ImageDoc;

// The pixels of one row of a kernel, as offsets from its centre. Both ends are included.
struct KernelSpan {
    int row;
    int x0;
    int x1;
};

using Kernel = std::vector<KernelSpan>;  // from the top down, with no row left out

// An ellipse `radius` long in the direction of `angle`, and radius x ratio across.
Kernel make_kernel(double radius, double angle = 0, double ratio = 1);

// Each image row is read once, ahead of the row in hand, and kept as running sums. The sum over a span is then the
// difference of two of those, so a pixel costs as much as the kernel is high, whatever its width.
class KernelMeans {
public:
    enum class Of { colour, lightness, mask };  // a mean lightness or mask comes as the blue byte

    static int64_t memory_needed(const Kernel& kernel, const Rect& rect);

    // Beyond the image's border its edge pixels repeat.
    KernelMeans(ImageDoc& image, const Rect& rect, Kernel kernel, Of what);

    // The means of the next row, beginning with the rectangle's top.
    void next_row(std::span<Pixel> means);

private:
    void load_row(int y);
    std::span<uint64_t> sums_of_row(int y);

    ImageDoc& image_;
    Kernel kernel_;
    Of what_;
    Rect reach_;  // the pixels that the kernel touches from within the rectangle
    int left_;
    int y_;
    int pixel_count_ = 0;
    std::vector<Pixel> pixels_;
    std::vector<uint64_t> ring_;
};

}  // namespace velloro
