// What the readers of all formats share.
#pragma once

#include <functional>

#include "base/picture.h"
#include "engine/files/file_stream.h"
#include "engine/image/image_doc.h"

namespace velloro {

struct ReadJob {
    DataFork& file;
    Progress& progress = no_progress();
    ShapeRasteriser* rasteriser = nullptr;  // for the shapes and text of a PICT file
};

// A reader makes a new document. A resolution that is not above 0 is put right afterwards.
using ReadResult = Result<ImageDocPtr>;

// As a header states it, so not yet to be trusted.
struct ImageSize {
    int64_t height = 0;
    int64_t width = 0;

    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// The format's error, with a sentence on what exactly is wrong; `number` fills the sentence's %d.
Failure refusal(TextId message, TextId reason, int64_t number = 0);

// Refuses a side outside smallest_side to max_image_side with the format's header error.
Result<void> check_image_size(ImageSize size, TextId header_error, int smallest_side = 1);

// Dots per inch, or per centimetre, in which unit the document then shows it.
void set_file_resolution(ImageDoc& doc, double dots, bool per_centimetre = false);

enum class RowOrder { top_first, bottom_first };
using RowDecoder = std::function<Result<void>(std::span<Pixel> row)>;

// Makes a document of a checked size and fills it with the decoder's rows, up to the first that fails.
ReadResult read_rows(ImageSize size, RowOrder order, TextId title, Progress& progress, const RowDecoder& decode_row);

// Turning rows of samples into pixels with nothing selected. `step` is the distance between pixels, in bytes.
void pixels_from_rgb(ByteSpan samples, size_t step, std::span<Pixel> row);
void pixels_from_bgr(ByteSpan samples, std::span<Pixel> row);

// One row each of red, green and blue. Without a row of mask bytes, all get `mask`.
struct PlanarRow {
    ByteSpan red, green, blue, masks;
    int mask = 255;
};
void pixels_from_planes(const PlanarRow& planes, std::span<Pixel> row);

constexpr Pixel unselected(Pixel colour) { return colour | mask_bits; }

}  // namespace velloro
