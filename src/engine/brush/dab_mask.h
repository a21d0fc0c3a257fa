// How much of each pixel a dab covers.
#pragma once

#include "engine/brush/variant.h"

namespace velloro {

// Of each row only the stretch from its first to its last covered pixel is kept. A coverage of 0 is outside the dab.
class DabMask {
public:
    // This many zeros can be read before and after every row, so that kernels work on whole vectors.
    static constexpr int padding = 8;

    struct Row {
        int first;  // column
        ByteSpan coverage;

        int end() const { return first + static_cast<int>(coverage.size()); }
    };

    // A mask without rows. The centre is the pixel that lies on the dab's position.
    DabMask(int columns, Point centre) : columns_(columns), centre_(centre), coverage_(padding) {}

    void add_row(ByteSpan coverage);  // a byte for every column
    void shrink_to_fit() { coverage_.shrink_to_fit(); }

    int rows() const { return static_cast<int>(rows_.size()); }
    int columns() const { return columns_; }
    Point centre() const { return centre_; }
    Row row(int index) const {
        const StoredRow& stored = rows_[index];
        return {stored.first, {coverage_.data() + stored.offset, stored.count}};
    }

    // The whole grid, with its centre on that pixel.
    Rect rect_at(Point position) const { return Rect::of_size(columns_, rows()).offset(position - centre_); }

    int64_t memory_size() const { return sizeof(DabMask) + rows_.size() * sizeof(StoredRow) + coverage_.size(); }

    friend bool operator==(const DabMask&, const DabMask&) = default;

private:
    struct StoredRow {
        uint32_t offset;
        uint16_t first;
        uint16_t count;

        friend bool operator==(const StoredRow&, const StoredRow&) = default;
    };

    int columns_;
    Point centre_;
    std::vector<StoredRow> rows_;
    Bytes coverage_;
};

// The coverage of a watercolour dab, by sixteenths of a pixel from its edge. Its lowest bit is set inside the rim.
using DabProfileTable = std::array<uint8_t, 512>;
uint8_t make_dab_profile_value(double from_edge, double radius);
DabProfileTable make_dab_profile_table(Fixed size);

// The phase is how far the dab's centre lies from its centre pixel, each way below 1.0. The block's inverse matrix is
// that of the angle.
DabMask build_dab_mask(Fixed size, Fixed angle, FixedPoint phase, const VariantDabBlock& block,
                       const DabProfileTable& profile);

}  // namespace velloro
