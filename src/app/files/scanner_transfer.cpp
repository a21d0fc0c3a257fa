/*
 * Takes one picture from a source that is ready and builds a document from it. The image details
 * come first and decide the document's size and how samples are laid out; then memory blocks are
 * fetched into one buffer, and RowStore writes each to the canvas before the next overwrites it. A
 * picture broken off midway is thrown away with its document.
 */
#include "app/files/scanner_transfer.h"

#include "base/interface_resources.h"
#include "base/scoped.h"
#include "engine/files/planes.h"
#include "engine/files/reader.h"
#include "engine/image/tile_pool.h"
#include "resources/common.h"
#include "resources/files/plugins.h"

namespace velloro {
namespace {

bool is_supported(const TW_IMAGEINFO& info) {
    return check_image_size({info.ImageLength, info.ImageWidth}, {}) && info.Compression == TWCP_NONE &&
           (info.SamplesPerPixel == 1 || info.SamplesPerPixel == 3) && info.BitsPerPixel == 8 * info.SamplesPerPixel;
}

// Puts blocks of rows into the canvas. What lies outside the picture, or beyond the buffer, is left out.
class RowStore {
public:
    // The step is the distance in bytes from one pixel to the next. Interleaved colour has one
    // plane and a step of 3, planar colour three planes and a step of 1, and grey one of each.
    RowStore(ImageDoc& doc, const TW_IMAGEINFO& info)
        : doc_(doc), planes_(info.Planar ? info.SamplesPerPixel : 1), step_(info.Planar ? 1 : info.SamplesPerPixel) {}

    void report(Progress& progress) const { progress.step(plane_ * area() + stored_in_plane_, planes_ * area()); }

    // Planes come one after the other. A block may run on into the next, which starts at row 0 again.
    void store_block(const TW_IMAGEMEMXFER& block) {
        const int64_t row_bytes = int64_t{block.Columns} * step_;
        if (row_bytes == 0 || block.BytesPerRow < row_bytes) return;
        int64_t y = block.YOffset;
        // The last row may come without its padding, so only the bytes in use must fit. With 304
        // bytes a row, 300 in use and 604 in memory, both rows are taken, as 304 + 300 = 604.
        for (int64_t row = 0; row < block.Rows && row * block.BytesPerRow + row_bytes <= std::ssize(block.Memory);
             ++row) {
            if (plane_ < planes_) store_row(y, block.XOffset, block.Memory.subspan(row * block.BytesPerRow, row_bytes));
            ++y;
            stored_in_plane_ += block.Columns;
            // Pixels are counted, not rows, so blocks narrower than the picture add up too. In a
            // picture of 100 by 50, the row that brings the count to 5000 ends the plane, and the
            // next one goes to row 0 of the plane after.
            if (planes_ > 1 && stored_in_plane_ >= area()) {
                ++plane_;
                y = stored_in_plane_ = 0;
            }
        }
    }

private:
    int64_t area() const { return doc_.bounds().area(); }

    void store_row(int64_t y, int64_t x, ByteSpan samples) {
        if (y >= doc_.height || x >= doc_.width) return;
        row_.resize(std::min<int64_t>(std::ssize(samples) / step_, doc_.width - x));
        if (planes_ > 1) {
            // A plane fills one component only, so the pixels are read back first to keep what
            // earlier planes wrote.
            read_pixel_row(doc_.canvas, y, x, row_);
            for (size_t i = 0; i < row_.size(); ++i) set_plane(row_[i], plane_, samples[i]);
        } else if (step_ == 1) {
            pixels_from_planes({samples, samples, samples}, row_);
        } else {
            pixels_from_rgb(samples, step_, row_);
        }
        write_pixel_row(doc_.canvas, y, x, row_);
    }

    ImageDoc& doc_;
    int planes_;
    int step_;
    int plane_ = 0;
    int64_t stored_in_plane_ = 0;  // in pixels
    std::vector<Pixel> row_;
};

std::optional<MemoryClaim> acquire_alloc_buffer(const TW_SETUPMEMXFER& sizes) {
    // The preferred size is tried first, then the least one. A preferred size under the minimum is
    // raised to it, and a size of 0 counts as a failure.
    for (const uint32_t size : {std::max(sizes.Preferred, sizes.MinBufSize), sizes.MinBufSize}) {
        if (auto claim = claim_memory(size); claim && size > 0) return claim;
    }
    return std::nullopt;
}

Result<void> twain_memxfer_rows(const SourceCall& source, RowStore rows, Progress& progress) {
    TW_SETUPMEMXFER sizes;
    source(DG::control, DAT::setup_mem_xfer, MSG::get, &sizes);
    const std::optional<MemoryClaim> claim = acquire_alloc_buffer(sizes);
    if (!claim) return Message::out_of_memory;

    Bytes buffer(claim->bytes());
    while (!progress.stop_requested()) {
        TW_IMAGEMEMXFER block{.Memory = buffer};
        const TWRC result = source(DG::image, DAT::image_mem_xfer, MSG::get, &block);
        if (result != TWRC::success && result != TWRC::xfer_done) break;
        // The last block arrives together with xfer_done, so it is stored before the loop ends.
        rows.store_block(block);
        rows.report(progress);
        if (result == TWRC::xfer_done) return {};
    }
    return Failure{};
}

}  // namespace

Result<ImageDocPtr> twain_transfer(const SourceCall& source, Progress& progress) {
    const ProgressScope scope(progress, Message::acquiring);
    // Set up before the first question, so the pending transfer is ended even for a picture that
    // is refused.
    const AtScopeEnd end_transfer([&] {
        TW_PENDINGXFERS pending;
        source(DG::control, DAT::pending_xfers, MSG::end_xfer, &pending);
    });
    TW_IMAGEINFO info;
    if (source(DG::image, DAT::image_info, MSG::get, &info) != TWRC::success) return Failure{};
    if (!is_supported(info)) return Message::unsupported_acquisition;

    ImageDocPtr doc = new_image_doc(info.ImageLength, info.ImageWidth, GetIndString(Message::untitled));
    if (!doc) return Message::no_room_for_picture;
    if (info.XResolution >= fixed_one) doc->resolution = static_cast<float>(fixed_to_real(info.XResolution));
    if (const Result<void> done = twain_memxfer_rows(source, RowStore(*doc, info), progress); !done)
        return done.failure();
    return doc;
}

}  // namespace velloro
