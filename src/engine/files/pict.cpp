// PICT files. The whole picture is drawn once for each band of rows, so that only one band needs plain memory.
#include "base/text.h"
#include "engine/files/readers.h"
#include "engine/image/tile_pool.h"
#include "resources/common.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr int file_header_size = 512;
constexpr int smallest_side = 2;

// A drawing may be far larger than its file. But beyond both of these, it is the frame that is damaged.
constexpr int64_t huge_area = int64_t{1} << 26;
constexpr int64_t most_pixels_per_byte = 1024;

PictureHeader read_header(DataFork& file) {
    FileStream stream(file, file_header_size);
    return read_picture_header(stream.peek(PictureHeader::size)).value_or(PictureHeader{});
}

struct Band {
    MemoryClaim claim;
    int rows = 0;
};

// As many rows as half the tile pool has pixels, or as can be had.
std::optional<Band> claim_band(const ImageDoc& doc) {
    const int64_t half_pool = int64_t{tile_pool_target()} * tile_pixel_count / 2;
    for (int rows = std::clamp<int64_t>(half_pool / doc.width, 1, doc.height); rows > 0; rows = rows * 6 / 10) {
        if (auto claim = claim_memory(int64_t{rows} * doc.width * sizeof(Pixel))) return Band{std::move(*claim), rows};
    }
    return std::nullopt;
}

// A picture that ends early, or is damaged, stays as far as it was drawn.
void draw_bands(ImageDoc& doc, int band_rows, const ReadJob& job) {
    const int bands = (doc.height + band_rows - 1) / band_rows;
    for (int band = 0; band < bands; ++band) {
        const Point origin{band * band_rows, 0};
        PixelImage pixels(doc.width, std::min(band_rows, doc.height - origin.v), white_pixel);
        FileStream stream(job.file, file_header_size);
        const PictureDataProc GETPICTDATA = [&](std::span<uint8_t> out) {
            std::ranges::copy(stream.read(out.size()), out.begin());
            job.progress.step(band * job.file.size() + stream.tell(), bands * job.file.size());
            return stream.ok();
        };
        draw_picture(GETPICTDATA, doc.bounds(), pixels, origin, job.rasteriser);
        write_pixel_rect(doc.canvas, origin, pixels.pixmap());
    }
}

}  // namespace

ImageSize pict_get_frame_size(DataFork& file) {
    const Rect bounds = read_header(file).bounds;
    return {bounds.height(), bounds.width()};
}

ReadResult pict_read_file(const ReadJob& job) {
    const PictureHeader header = read_header(job.file);
    const Rect& bounds = header.bounds;
    if (!check_image_size({bounds.height(), bounds.width()}, {}, smallest_side)) return Failure{};
    if (bounds.area() > std::max(huge_area, job.file.size() * most_pixels_per_byte)) {
        // with spaces that do not break
        return Failure{OpenText::pict_too_large, format_text("%d\u00A0×\u00A0%d", bounds.width(), bounds.height())};
    }

    ImageDocPtr doc = new_image_doc(bounds.height(), bounds.width());
    if (!doc) return Message::no_room_for_picture;
    const std::optional<Band> band = claim_band(*doc);
    if (!band) return Message::out_of_memory;

    const ProgressScope scope(job.progress, Message::reading_pict);
    draw_bands(*doc, band->rows, job);
    set_file_resolution(*doc, fixed_to_real(header.resolution));
    doc->mask_full_rebuild = true;
    return doc;
}

}  // namespace velloro
