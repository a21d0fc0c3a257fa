// The formats of picture files, and reading a file whatever its format.
#pragma once

#include "engine/files/reader.h"

namespace velloro {

struct ImageFormat {
    OSType type;
    FormatCode code;
    TextId name;
    ReadResult (*read)(const ReadJob& job);
    ImageSize (*probe)(DataFork& file);
};

// In the order of the Open dialog's list.
std::span<const ImageFormat> image_formats();

// Null for a type that is no picture.
const ImageFormat* find_image_format(OSType type);

// Runs the format's reader, and fills the fields that all formats share.
ReadResult read_image(const ImageFormat& format, const ReadJob& job);

// The format comes from the extension; a file of no known format is refused without being opened.
ReadResult read_image_file(const Path& path, Progress& progress = no_progress(), ShapeRasteriser* rasteriser = nullptr);

// 0 x 0 when the header cannot be read, or states a size that no document can have.
ImageSize probe_image_size(const ImageFormat& format, DataFork& file);

// Gives the document the pixels, the wet paint and the file's particulars of one that has just been read.
// After a failure it is as it was.
Result<void> take_file_contents(ImageDoc& doc, ImageDocPtr read);

}  // namespace velloro
