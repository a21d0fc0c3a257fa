// An image that a menu plug-in reads, and perhaps writes, a row at a time.
#pragma once

#include <functional>

#include "base/bytes.h"
#include "base/pixel.h"
#include "velloro_plugin.h"

namespace velloro {

class PluginImageSlot {
public:
    using ReadRow = std::function<void(int y, int x, std::span<Pixel> row)>;
    using WriteRow = std::function<void(int y, int x, std::span<const Pixel> row)>;

    // Without `write`, what the plug-in does to its rows is dropped.
    PluginImageSlot(const Rect& rect, ReadRow read, WriteRow write = {})
        : rect_(rect), read_(std::move(read)), write_(std::move(write)) {}
    PluginImageSlot(const PluginImageSlot&) = delete;
    ~PluginImageSlot() { close_rows(); }

    // All but its path.
    void describe(SlotDescriptor& descriptor) const;

    // Rows count from the top of the slot. Each of these fails when the rows are not open, or for open_rows are.
    bool open_rows(intptr_t first);
    uint8_t* next_row();  // red, green and blue for each pixel; null below the last row
    bool close_rows();

private:
    void write_back_slot_row();

    Rect rect_;
    ReadRow read_;
    WriteRow write_;
    bool rows_open_ = false;
    bool row_valid_ = false;  // the plug-in has the row before next_y_
    int next_y_ = 0;
    std::vector<Pixel> pixels_;
    Bytes samples_;
};

}  // namespace velloro
