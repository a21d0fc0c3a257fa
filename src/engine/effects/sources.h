// Where an effect takes a value for each pixel from: the paper, the mask, the picture itself or the clone source.
#pragma once

#include "engine/effects/effect.h"

namespace velloro {

// The codes are the items of the pop-up menus, and are stored in recorded scripts.
enum class AmountSource : int { uniform = 1, paper_grain, mask, luminance, clone_luminance };
enum class HeightSource : int { paper_grain = 1, clone_difference, mask, luminance, clone_luminance };

// The threshold effect has no uniform source, and so its codes are one lower.
enum class ThresholdSource : int { paper_grain = 1, mask, luminance, clone_luminance };

constexpr AmountSource as_amount_source(ThresholdSource source) {
    return static_cast<AmountSource>(static_cast<int>(source) + 1);
}

bool source_available(AmountSource source, const ImageDoc& doc);
bool source_available(ThresholdSource source, const ImageDoc& doc);
bool source_available(HeightSource source, const ImageDoc& doc);

// Replaces a source that cannot be read by the paper grain.
void fall_back(AmountSource& source, const ImageDoc& doc);
void fall_back(ThresholdSource& source, const ImageDoc& doc);
void fall_back(HeightSource& source, const ImageDoc& doc);

// A row of the clone source, at the clone offset from (column, row). What lies outside the source is its paper colour.
void read_clone_source_row(int row, int column, std::span<Pixel> buffer);
// The same with 0 outside.
void read_clone_source_row_zero(int row, int column, std::span<Pixel> buffer);

// The amounts, 0 to 255, of the rows of a rectangle. The uniform source gives 255.
class AmountRows {
public:
    AmountRows(AmountSource source, const Rect& rect);

    std::span<const uint8_t> read(int y, std::span<const Pixel> row);

private:
    AmountSource source_;
    int left_;
    std::vector<uint8_t> amounts_;
    std::vector<Pixel> clone_row_;
};

// The heights of the rows of a rectangle, read from the top down, and their slopes.
class HeightRows {
public:
    HeightRows(HeightSource source, const Rect& rect);

    void read(int y, std::span<const Pixel> row);

    int height(size_t x) const { return current_[x]; }
    int fall_to_right(size_t x) const { return current_[x] - current_[x + 1]; }  // 0 in the last column
    int fall_from_above(size_t x) const { return previous_[x] - current_[x]; }   // 0 in the first row
    float gradient(size_t x) const;

private:
    HeightSource source_;
    Rect rect_;
    std::vector<int16_t> current_;
    std::vector<int16_t> previous_;
    std::vector<uint8_t> grain_;
    std::vector<Pixel> clone_row_;
};

enum class Relief { gradient, height };

// The mean by which an effect scales its heights, so that an amount means the same on smooth and on rough sources.
// A preview leaves its mean in `cache`, and the final run uses that, so that it matches; 0 there stands for none.
float mean_relief(const EffectRun& run, HeightSource source, Relief relief, TextId title, float& cache);

}  // namespace velloro
