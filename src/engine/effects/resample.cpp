#include "engine/effects/resample.h"

#include <cstring>

#include "base/cubic_weights.h"
#include "base/fixed.h"
#include "base/vectorise.h"
#include "engine/effects/setting_range.h"
#include "engine/image/tile_pool.h"
#include "engine/image/tiled_store.h"

namespace velloro {
namespace {

constexpr int channel_count = sizeof(Pixel);
constexpr int working_rows = 6;  // of Channels, at most

// The four bytes of a pixel side by side, in the order they have in memory.
using Channels = int32_t __attribute__((vector_size(16)));

// One side of the picture, before and after.
struct Extent {
    int source;
    int target;
};

std::span<uint8_t> bytes_of(std::span<Pixel> row) { return {reinterpret_cast<uint8_t*>(row.data()), row.size_bytes()}; }

// The loops along a row take a pixel at a time; those across rows take all its numbers alike.
Channels load(const int32_t* row, int x) {
    Channels channels;
    std::memcpy(&channels, row + x * channel_count, sizeof channels);
    return channels;
}
void store(int32_t* row, int x, Channels channels) { std::memcpy(row + x * channel_count, &channels, sizeof channels); }

// Source rows, a number for each byte. After the last row comes the last row again.
class SourceRows {
public:
    SourceRows(const RowReader& read, int rows, int width) : read_(read), rows_left_(rows), pixels_(width) {}

    // The row's edge pixels are repeated: once on the left, and twice on the right.
    const int32_t* next() {
        if (rows_left_-- > 0) read_(pixels_);
        int32_t* const row = numbers_.data() + channel_count;
        std::ranges::copy(bytes_of(pixels_), row);
        const int last = static_cast<int>(pixels_.size()) - 1;
        store(row, -1, load(row, 0));
        store(row, last + 1, load(row, last));
        store(row, last + 2, load(row, last));
        return row;
    }

private:
    const RowReader& read_;
    int rows_left_;
    std::vector<Pixel> pixels_;
    std::vector<int32_t> numbers_ = std::vector<int32_t>((pixels_.size() + 3) * channel_count);
};

// Turns sums over source / target samples into means.
void divide_sums(std::span<int32_t> sums, Extent extent) {
    constexpr int steepest_for_fraction = 128;  // beyond this a 16-bit fraction is too coarse, and would darken white
    if (extent.source > steepest_for_fraction * extent.target) {
        for (int32_t& sum : sums) sum = divide_rounded(int64_t{sum} * extent.target, extent.source);
        return;
    }
    const Fixed fraction = FixRatio(extent.target, extent.source);
    for (int32_t& sum : sums) sum = (sum * fraction + fixed_half) >> 16;
}

void reduce_row(const int32_t* source, Extent width, std::span<int32_t> means) {
    if (width.source == width.target) {
        std::copy_n(source, means.size(), means.begin());
        return;
    }
    const Fixed step = FixRatio(width.source, width.target);
    for (int x = 0; x < width.target; ++x) {
        const Fixed start = x * step, end = start + step;
        const int first = fixed_floor(start), last = fixed_floor(end);
        Channels sum =
            (load(source, first) * (0xFFFF - (start & 0xFFFF)) + load(source, last) * (end & 0xFFFF) + fixed_half) >>
            16;
        for (int i = first + 1; i < last; ++i) sum += load(source, i);
        store(means.data(), x, sum);
    }
    divide_sums(means, width);
}

VELLORO_VECTORISED void average_areas(Extent height, Extent width, SourceRows& source, const RowWriter& write) {
    std::vector<Pixel> row(width.target);
    std::vector<int32_t> current(width.target * channel_count), carried(current.size());
    const Fixed step = FixRatio(height.source, height.target);
    reduce_row(source.next(), width, current);
    for (int y = 0; y < height.target; ++y) {
        const Fixed start = y * step, end = start + step;
        carried.swap(current);
        for (int whole = fixed_floor(start) + 1; whole < fixed_floor(end); ++whole) {
            reduce_row(source.next(), width, current);
            std::ranges::transform(carried, current, carried.begin(), std::plus());
        }
        // The row on the boundary is shared with the next target row.
        reduce_row(source.next(), width, current);
        for (size_t i = 0; i < current.size(); ++i) {
            const int32_t part = current[i] * (end & 0xFFFF) >> 16;
            carried[i] += part;
            current[i] -= part;
        }
        divide_sums(carried, height);
        std::ranges::transform(carried, bytes_of(row).begin(), clamp_byte);
        write(row);
    }
}

// The first and last target samples lie exactly on the first and last source samples.
std::vector<Fixed> sample_positions(Extent extent) {
    std::vector<Fixed> positions(extent.target);
    if (extent.target == 1) return positions;
    const Fixed step = FixRatio(extent.source - 1, extent.target - 1);
    for (int i = 0; i < extent.target; ++i) positions[i] = i * step;
    positions.back() = to_fixed(extent.source - 1);
    return positions;
}

// The results are 32 times the channels' scale.
void interpolate_row(const int32_t* source, std::span<const Fixed> positions, std::span<int32_t> values) {
    for (int x = 0; x < std::ssize(positions); ++x) {
        const CubicWeights& weights = cubic_weights_at(positions[x]);
        Channels sum{};
        for (int tap = 0; tap < 4; ++tap)
            sum += load(source, fixed_floor(positions[x]) - 1 + tap) * int32_t{weights[tap]};
        store(values.data(), x, sum >> 8);
    }
}

VELLORO_VECTORISED void interpolate(Extent height, Extent width, SourceRows& source, const RowWriter& write) {
    const std::vector<Fixed> columns = sample_positions(width);
    std::vector<Pixel> row(width.target);
    std::array<std::vector<int32_t>, 4> slots;  // the source rows around the target row
    slots[3].resize(width.target * channel_count);
    interpolate_row(source.next(), columns, slots[3]);
    slots[0] = slots[1] = slots[2] = slots[3];

    int last_row = 0;
    for (const Fixed position : sample_positions(height)) {
        for (; last_row < fixed_floor(position) + 2; ++last_row) {
            std::rotate(slots.begin(), slots.begin() + 1, slots.end());
            interpolate_row(source.next(), columns, slots[3]);
        }
        const auto [w0, w1, w2, w3] = cubic_weights_at(position);
        const int32_t *r0 = slots[0].data(), *r1 = slots[1].data(), *r2 = slots[2].data(), *r3 = slots[3].data();
        const std::span<uint8_t> bytes = bytes_of(row);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const int32_t sum = r0[i] * w0 + r1[i] * w1 + r2[i] * w2 + r3[i] * w3;
            bytes[i] = static_cast<uint8_t>(clamp_byte(((sum >> 16) + 2) >> 2));
        }
        write(row);
    }
}

}  // namespace

bool resample_rows(int source_rows, int source_width, int target_rows, int target_width, const RowReader& read,
                   const RowWriter& write) {
    for (const int side : {source_rows, source_width, target_rows, target_width}) {
        if (!within(side, 1, max_image_side)) return false;
    }
    const auto memory = claim_memory(working_rows * std::max(source_width, target_width) * sizeof(Channels));
    if (!memory) return false;

    if (source_rows == target_rows && source_width == target_width) {
        std::vector<Pixel> row(source_width);
        for (int y = 0; y < source_rows; ++y) {
            read(row);
            write(row);
        }
        return true;
    }
    SourceRows source(read, source_rows, source_width);
    const auto method = source_rows > target_rows && source_width >= target_width ? average_areas : interpolate;
    method({source_rows, target_rows}, {source_width, target_width}, source, write);
    return true;
}

}  // namespace velloro
