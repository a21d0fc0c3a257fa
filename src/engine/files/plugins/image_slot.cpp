/*
 * Lends an image to a plug-in one row at a time, through a single buffer of samples. The order is
 * open_rows, next_row until it gives null, then close_rows. A changed row reaches the image only
 * at the following next_row or close_rows, or when the slot is destroyed.
 */
#include "engine/files/plugins/image_slot.h"

#include <utility>

#include "engine/files/planes.h"

namespace velloro {

void PluginImageSlot::describe(SlotDescriptor& descriptor) const {
    constexpr int largest_strip = 65536;
    const int height = rect_.height(), row_bytes = rect_.width() * 3;
    // As many whole rows as fit in a strip, but at least one. At 100 by 500 pixels a row takes 300
    // bytes, so 218 rows fit; that makes 3 strips, the last of 64 rows.
    const int rows_per_strip = std::max(std::min(largest_strip / std::max(row_bytes, 1), height), 1);
    const int strips = std::max((height + rows_per_strip - 1) / rows_per_strip, 1);
    descriptor.bitsPerPixel = 24;
    descriptor.width = rect_.width();
    descriptor.height = height;
    descriptor.planes = descriptor.images = descriptor.resolutionUnit = 1;
    descriptor.stripBytes = descriptor.storedStripBytes = rows_per_strip * row_bytes;
    descriptor.strips = strips;
    descriptor.rowsPerStrip = rows_per_strip;
    descriptor.rowsInLastStrip = height - (strips - 1) * rows_per_strip;
    descriptor.rowBytes = row_bytes;
    descriptor.writeBack = write_ != nullptr;
    descriptor.hResolution = descriptor.vResolution = 72;
}

bool PluginImageSlot::open_rows(intptr_t first) {
    if (rows_open_ || first < 0 || first >= rect_.height()) return false;
    next_y_ = rect_.top + static_cast<int>(first);
    pixels_.resize(rect_.width());
    samples_.resize((pixels_.size() + 16) * 4);  // with room for a plug-in that works in whole words
    return rows_open_ = true;
}

uint8_t* PluginImageSlot::next_row() {
    // Must come first, because the next row overwrites the same buffers.
    write_back_slot_row();
    if (!rows_open_ || next_y_ == rect_.bottom) return nullptr;
    read_(next_y_++, rect_.left, pixels_);
    // Sample 7, for instance, is plane 1 of pixel 2.
    for (size_t i = 0; i < pixels_.size() * 3; ++i) samples_[i] = plane_of(pixels_[i / 3], i % 3);
    row_valid_ = true;
    return samples_.data();
}

bool PluginImageSlot::close_rows() {
    write_back_slot_row();
    return std::exchange(rows_open_, false);
}

// The pixels keep their mask bytes.
void PluginImageSlot::write_back_slot_row() {
    // Clearing the flag here keeps a row from being written twice.
    if (!std::exchange(row_valid_, false) || !write_) return;
    for (size_t i = 0; i < pixels_.size() * 3; ++i) set_plane(pixels_[i / 3], i % 3, samples_[i]);
    write_(next_y_ - 1, rect_.left, pixels_);
}

}  // namespace velloro
