#include "kit/scanner/sane_source.h"

#include <utility>

#include "base/memory.h"
#include "kit/scanner/scanner_dialogs.h"

namespace velloro {
namespace {

// Small blocks keep the progress display moving on a slow scanner.
constexpr uint32_t preferred_block_size = 64 * 1024;

}  // namespace

TWRC SaneSource::handle(DAT type, MSG message, void* data) {
    switch (type) {
    case DAT::capability: return TWRC::success;  // what the program asks for is all that this source ever does
    case DAT::user_interface:
        if (message == MSG::enable_ds) {
            const bool confirmed =
                !static_cast<TW_USERINTERFACE*>(data)->ShowUI || ask_scan_settings(device_, description_);
            pending_message_ = confirmed ? MSG::xfer_ready : MSG::close_ds_request;
        }
        return TWRC::success;
    case DAT::event:
        static_cast<TW_EVENT*>(data)->TWMessage = std::exchange(pending_message_, MSG::null);
        return TWRC::not_ds_event;
    case DAT::image_info: return start_scan(*static_cast<TW_IMAGEINFO*>(data));
    case DAT::setup_mem_xfer: {
        const auto row = static_cast<uint32_t>(frame_.bytes_per_line);
        *static_cast<TW_SETUPMEMXFER*>(data) = {row, std::max(row, preferred_block_size)};
        return TWRC::success;
    }
    case DAT::image_mem_xfer: return deliver_rows(*static_cast<TW_IMAGEMEMXFER*>(data));
    case DAT::pending_xfers: device_.stop(); return TWRC::success;
    default: return TWRC::failure;
    }
}

// Only a scan that has begun knows its exact size. One of unknown length is refused before it begins: a driver may
// stop its reader thread while that holds the allocator's lock, and closing the device then waits for ever.
TWRC SaneSource::start_scan(TW_IMAGEINFO& info) {
    const double resolution = device_.resolution();
    if (!device_.expected_frame(frame_)) return fail();
    if (frame_.lines >= 0 && !device_.start_frame(frame_)) return fail();
    const bool in_passes = frame_.format != SANE_FRAME_GRAY && frame_.format != SANE_FRAME_RGB;
    const bool usable = frame_.depth == 8 && frame_.lines > 0 && frame_.pixels_per_line > 0;
    if (in_passes && usable && !gather_colour_frames()) return fail();

    const int samples = frame_.format == SANE_FRAME_GRAY ? 1 : 3;
    info = {real_to_fixed(resolution), frame_.pixels_per_line, frame_.lines, samples, samples * frame_.depth};
    next_row_ = 0;
    return TWRC::success;
}

// The passes come in any order. Afterwards `frame_` describes the gathered picture.
bool SaneSource::gather_colour_frames() {
    const size_t width = frame_.pixels_per_line, height = frame_.lines;
    if (static_cast<int64_t>(width * height * 3) > memory_budget()) return false;
    gathered_.assign(width * height * 3, 0);
    for (SANE_Parameters pass = frame_;;) {
        const size_t colour = pass.format - SANE_FRAME_RED;
        Bytes row(pass.bytes_per_line);
        if (colour > 2 || row.size() < width) return false;
        for (size_t y = 0; y < height; ++y) {
            if (!device_.read(row)) return false;
            for (size_t x = 0; x < width; ++x) gathered_[(y * width + x) * 3 + colour] = row[x];
        }
        device_.finish_frame();
        if (pass.last_frame) break;
        if (!device_.start_frame(pass)) return false;
    }
    frame_.format = SANE_FRAME_RGB;
    frame_.bytes_per_line = static_cast<SANE_Int>(width * 3);
    return true;
}

TWRC SaneSource::deliver_rows(TW_IMAGEMEMXFER& block) {
    const size_t row_bytes = std::max(frame_.bytes_per_line, 1);
    block.BytesPerRow = row_bytes;
    block.Columns = frame_.pixels_per_line;
    block.Rows = std::min<size_t>(block.Memory.size() / row_bytes, frame_.lines - next_row_);
    block.YOffset = next_row_;
    const std::span<uint8_t> rows = block.Memory.first(block.Rows * row_bytes);
    if (!gathered_.empty()) {
        std::copy_n(&gathered_[next_row_ * row_bytes], rows.size(), rows.begin());
    } else if (!device_.read(rows)) {
        return fail();
    }
    next_row_ += block.Rows;
    if (next_row_ < frame_.lines) return TWRC::success;
    if (gathered_.empty()) device_.finish_frame();
    return TWRC::xfer_done;
}

TWRC SaneSource::fail() {
    report_scanner_problem(device_.status());
    return TWRC::failure;
}

}  // namespace velloro
