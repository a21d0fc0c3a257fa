/*
 * Averages the pixels under a kernel of horizontal spans, one output row at a time. Each image row
 * is turned into running sums and stored in a ring with one slot per kernel row. The constructor
 * loads all but the lowest row that the first output row needs; each next_row loads one more,
 * takes a pair of pointers per span, and adds up their differences block by block. The ring
 * depends on rows being asked for strictly in order, and on a kernel whose rows are consecutive.
 */
#include "engine/effects/kernel_means.h"

#include <array>
#include <cmath>
#include <numeric>

#include "base/vectorise.h"
#include "engine/image/image_doc.h"

namespace velloro {
namespace {

// Red, green and blue are summed together, as three fields of one word. A running sum may carry from one field into the
// next; the difference of two is exact all the same, as long as its own fields do not overflow.
constexpr int field_bits = 21;
constexpr uint64_t field_mask = (1 << field_bits) - 1;
// 40 spans of 202 pixels at 255 add up to 2,060,400, which fits a field's limit of 2,097,151; 41
// spans would not.
constexpr size_t spans_per_sum = 40;  // of up to 202 pixels each
constexpr size_t block_size = 256;    // pixels whose sums stay in the nearest cache

// The running sums at the two ends of a span, for the first pixel of the row.
struct SpanSums {
    const uint64_t* before;
    const uint64_t* after;
};

// The kernel must not be empty, and its rows must be sorted. Its offsets include both ends while
// the rectangle's right and bottom are exclusive, so adding them gives exclusive bounds again.
Rect kernel_reach(const Kernel& kernel, const Rect& rect) {
    const int x0 = std::ranges::min(kernel, {}, &KernelSpan::x0).x0;
    const int x1 = std::ranges::max(kernel, {}, &KernelSpan::x1).x1;
    return {rect.top + kernel.front().row, rect.left + x0, rect.bottom + kernel.back().row, rect.right + x1};
}

// For x = -3, a buffer of 16 and an image 10 wide, pixels 3 to 12 of the buffer are read, and
// three on each side are copies of the edge pixels. The buffer must overlap the image's columns,
// or `inside` would have no front or back to copy.
void read_pixel_row_clamped(ImageDoc& image, int y, int x, std::span<Pixel> buffer) {
    const int first = std::max(x, 0), end = std::min(x + static_cast<int>(buffer.size()), image.width);
    const std::span<Pixel> inside = buffer.subspan(first - x, end - first);
    read_pixel_row(image.canvas, std::clamp(y, 0, image.height - 1), first, inside);
    std::ranges::fill(buffer.first(first - x), inside.front());
    std::ranges::fill(buffer.subspan(end - x), inside.back());
}

// Writes one entry more than there are pixels, so that sums[i] covers the first i of them: 5, 7, 9
// become 0, 5, 12, 21, and the last two pixels sum to 21 - 5. The entry at 0 is not set here; it
// keeps the zero that the ring was created with.
VELLORO_VECTORISED void make_running_sums(std::span<const Pixel> pixels, KernelMeans::Of what, uint64_t* sums) {
    if (what == KernelMeans::Of::lightness) {
        for (size_t x = 0; x < pixels.size(); ++x) sums[x + 1] = lightness_of(rgb_to_hsl(pixels[x]));
    } else if (what == KernelMeans::Of::mask) {
        for (size_t x = 0; x < pixels.size(); ++x) sums[x + 1] = mask_of(pixels[x]);
    } else {
        for (size_t x = 0; x < pixels.size(); ++x) {
            const uint64_t red = red_of(pixels[x]), green = green_of(pixels[x]), blue = blue_of(pixels[x]);
            sums[x + 1] = red << 2 * field_bits | green << field_bits | blue;
        }
    }
    std::partial_sum(sums, sums + pixels.size() + 1, sums);
}

VELLORO_VECTORISED void mean_of_block(std::span<const SpanSums> spans, size_t start, int pixel_count,
                                      std::span<Pixel> means) {
    std::array<int, block_size> red{}, green{}, blue{};
    while (!spans.empty()) {
        // The packed sums are emptied into separate ints after each group, before a field can
        // overflow into its neighbour.
        const std::span<const SpanSums> group = spans.first(std::min(spans.size(), spans_per_sum));
        spans = spans.subspan(group.size());
        std::array<uint64_t, block_size> sums{};
        for (const SpanSums span : group) {
            for (size_t x = 0; x < means.size(); ++x) sums[x] += span.after[start + x] - span.before[start + x];
        }
        for (size_t x = 0; x < means.size(); ++x) {
            red[x] += static_cast<int>(sums[x] >> 2 * field_bits);
            green[x] += static_cast<int>(sums[x] >> field_bits & field_mask);
            blue[x] += static_cast<int>(sums[x] & field_mask);
        }
    }
    // Sums stay below 2^24 and counts below 2^16, so the quotient of floats truncates as that of integers does.
    const auto mean = [&](int sum) {
        // Adding half the count rounds to the nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
        return static_cast<int>(static_cast<float>(sum + pixel_count / 2) / static_cast<float>(pixel_count));
    };
    for (size_t x = 0; x < means.size(); ++x) means[x] = make_pixel(mean(red[x]), mean(green[x]), mean(blue[x]));
}

}  // namespace

// Solves the ellipse's equation for x on each row: `slant` shifts the middle of the span per row,
// and `narrowing` shrinks it away from the centre. Rows count downward and the angle turns
// counterclockwise from the right: at 45 degrees and ratio 0.1 the slant is about -0.98, so five
// rows down the middle lies 4.9 pixels to the left.
Kernel make_kernel(double radius, double angle, double ratio) {
    const double cosine = std::cos(angle), sine = std::sin(angle);
    const double squeeze = cosine * cosine + (sine / ratio) * (sine / ratio);
    const double slant = sine * cosine * (1 - 1 / (ratio * ratio)) / squeeze;
    const double narrowing = 1 / (ratio * ratio * squeeze * squeeze);
    const int rows = static_cast<int>(radius);
    Kernel kernel;
    for (int row = -rows; row <= rows; ++row) {
        const double half_squared = radius * radius / squeeze - row * row * narrowing;
        // Rows are lost just at the top and bottom, so no gap arises. Radius 8, angle 0 and ratio
        // 0.25 give 64 - 16 * row * row: row 2 keeps a single pixel, row 3 is dropped.
        if (half_squared < 0) continue;
        const double half = std::sqrt(half_squared), centre = slant * row;
        kernel.push_back(
            {row, static_cast<int>(std::floor(centre - half)), static_cast<int>(std::floor(centre + half))});
    }
    return kernel;
}

int64_t KernelMeans::memory_needed(const Kernel& kernel, const Rect& rect) {
    return std::ssize(kernel) * (kernel_reach(kernel, rect).width() + 1) * int64_t{sizeof(uint64_t)};
}

// The reach is taken from the member kernel_, as the parameter has been moved from by then; this
// needs kernel_ declared before reach_, and pixels_ before ring_.
KernelMeans::KernelMeans(ImageDoc& image, const Rect& rect, Kernel kernel, Of what)
    : image_(image),
      kernel_(std::move(kernel)),
      what_(what),
      reach_(kernel_reach(kernel_, rect)),
      left_(rect.left),
      y_(rect.top),
      pixels_(reach_.width()),
      ring_(kernel_.size() * (pixels_.size() + 1)) {
    for (const KernelSpan& span : kernel_) pixel_count_ += span.x1 - span.x0 + 1;
    for (int y = reach_.top; y < y_ + kernel_.back().row; ++y) load_row(y);
}

void KernelMeans::next_row(std::span<Pixel> means) {
    // This must come before the pointers are taken. It overwrites the slot of the row that has
    // just left the kernel.
    load_row(y_ + kernel_.back().row);
    std::vector<SpanSums> spans;
    spans.reserve(kernel_.size());
    for (const KernelSpan& span : kernel_) {
        // Points at the sums for the rectangle's first column; the reach is wide enough for any x0
        // or x1 of the kernel to stay within the slot.
        const uint64_t* centre = sums_of_row(y_ + span.row).data() + (left_ - reach_.left);
        spans.push_back({centre + span.x0, centre + span.x1 + 1});
    }
    for (size_t start = 0; start < means.size(); start += block_size) {
        mean_of_block(spans, start, pixel_count_, means.subspan(start, std::min(block_size, means.size() - start)));
    }
    ++y_;
}

void KernelMeans::load_row(int y) {
    read_pixel_row_clamped(image_, y, reach_.left, pixels_);
    make_running_sums(pixels_, what_, sums_of_row(y).data());
}

std::span<uint64_t> KernelMeans::sums_of_row(int y) {
    const size_t length = pixels_.size() + 1;
    // With 7 kernel rows, row reach_.top + 7 reuses slot 0. A y above the reach's top would give a
    // wrong slot, as the remainder is unsigned.
    return std::span(ring_).subspan((y - reach_.top) % kernel_.size() * length, length);
}

}  // namespace velloro
