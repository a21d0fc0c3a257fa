/*
 * Gives the format readers their common steps, from refusing a bad header to filling the document.
 * A reader checks the stated size first, because read_rows narrows both sides to int and allocates
 * by them. read_rows then calls the reader's decoder once for each row and stores what it
 * produced, and the conversions from samples to pixels are meant for use inside such decoders.
 */
#include "engine/files/reader.h"

#include "base/interface_resources.h"
#include "base/text.h"
#include "base/vectorise.h"
#include "resources/common.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr double centimetres_per_inch = 2.54;

// With the step a constant, the loop is vectorised.
template <size_t step, size_t red, size_t blue>
void interleaved_to_pixels(const uint8_t* __restrict samples, std::span<Pixel> row) {
    for (Pixel& pixel : row) {
        pixel = make_pixel(samples[red], samples[1], samples[blue], 255);
        samples += step;
    }
}

}  // namespace

Failure refusal(TextId message, TextId reason, int64_t number) {
    return {message, format_text(GetIndString(reason).c_str(), saturate32(number))};
}

Result<void> check_image_size(ImageSize size, TextId header_error, int smallest_side) {
    if (std::max(size.width, size.height) > max_image_side) {
        return refusal(header_error, Reason::too_large, max_image_side);
    }
    // An empty side is tested before the format's minimum, so that it gets its own message.
    if (std::min(size.width, size.height) < 1) return refusal(header_error, Reason::no_size);
    if (std::min(size.width, size.height) < smallest_side)
        return refusal(header_error, Reason::too_small, smallest_side);
    return {};
}

void set_file_resolution(ImageDoc& doc, double dots, bool per_centimetre) {
    // The resolution is kept per inch in both cases: 100 dots per centimetre become 254, and only
    // the unit recalls the centimetres.
    doc.resolution = static_cast<float>(per_centimetre ? dots * centimetres_per_inch : dots);
    doc.resolution_unit = doc.source_resolution_unit = per_centimetre ? 2 : 1;
}

ReadResult read_rows(ImageSize size, RowOrder order, TextId title, Progress& progress, const RowDecoder& decode_row) {
    ImageDocPtr doc = new_image_doc(static_cast<int>(size.height), static_cast<int>(size.width));
    if (!doc) return Message::no_room_for_picture;

    const ProgressScope scope(progress, title);
    // All rows share this buffer, so a decoder must set every pixel; one left out would repeat the
    // row before.
    std::vector<Pixel> row(doc->width);
    for (int done = 0; done < doc->height; ++done) {
        if (const Result<void> decoded = decode_row(row); !decoded) return decoded.failure();
        // With 10 rows stored bottom first, the first decoded row goes to 9 and the last to 0.
        write_pixel_row(doc->canvas, order == RowOrder::top_first ? done : doc->height - 1 - done, 0, row);
        progress.step(done, doc->height);
    }
    return doc;
}

VELLORO_VECTORISED void pixels_from_rgb(ByteSpan samples, size_t step, std::span<Pixel> row) {
    if (step == 3) return interleaved_to_pixels<3, 0, 2>(samples.data(), row);
    // The samples must reach at least to the third byte of the last pixel; nothing here checks
    // their length.
    for (size_t x = 0; x < row.size(); ++x) {
        row[x] = make_pixel(samples[x * step], samples[x * step + 1], samples[x * step + 2], 255);
    }
}

VELLORO_VECTORISED void pixels_from_bgr(ByteSpan samples, std::span<Pixel> row) {
    interleaved_to_pixels<3, 2, 0>(samples.data(), row);
}

VELLORO_VECTORISED void pixels_from_planes(const PlanarRow& planes, std::span<Pixel> row) {
    const auto [red, green, blue, masks, mask] = planes;
    for (size_t x = 0; x < row.size(); ++x)
        row[x] = make_pixel(red[x], green[x], blue[x], masks.empty() ? mask : masks[x]);
}

}  // namespace velloro
