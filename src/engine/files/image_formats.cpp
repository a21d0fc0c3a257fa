/*
 * Maps a file type to its reader and size probe, and wraps the readers with the work that the
 * formats have in common. Opening goes from read_image_file through find_image_format and
 * read_image to the function pointer in the table row. On the way back, read_image sets the format
 * code and a missing resolution, and read_image_file the path and name. take_file_contents then
 * serves a document that already exists, by moving the parts of a freshly read one into it.
 */
#include "engine/files/image_formats.h"

#include "base/file_types.h"
#include "engine/files/readers.h"
#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr float default_resolution = 72;

constexpr ImageFormat formats[] = {
    {FileType::native, FormatCode::native, Message::native_format, read_native_image, read_native_size},
    {FileType::tiff, FormatCode::tiff, Message::tiff_format, read_tiff_document, tiff_probe_size},
    {FileType::pict, FormatCode::pict, Message::pict_format, pict_read_file, pict_get_frame_size},
    {FileType::psd, FormatCode::photoshop, Message::psd_format, psd_read_file, psd_get_image_size},
    {FileType::bmp, FormatCode::bmp, Message::bmp_format, read_bmp, bmp_get_image_size},
    {FileType::pcx, FormatCode::pcx, Message::pcx_format, read_pcx, pcx_get_image_size},
    {FileType::targa, FormatCode::targa, Message::targa_format, read_targa, targa_get_image_size},
};

}  // namespace

std::span<const ImageFormat> image_formats() { return formats; }

const ImageFormat* find_image_format(OSType type) {
    const auto* found = std::ranges::find(formats, type, &ImageFormat::type);
    return found == std::end(formats) ? nullptr : found;
}

ReadResult read_image(const ImageFormat& format, const ReadJob& job) {
    ReadResult result = format.read(job);
    // A failed file outranks the reader's own answer, even a success: a reader may have kept a
    // partly drawn picture, or called the file damaged, when in truth it could not be read.
    if (job.file.failed()) return Message::cannot_read_file;
    if (!result) return result;

    ImageDoc& doc = **result;
    doc.format_code = format.code;
    if (doc.resolution <= 0) doc.resolution = default_resolution;
    return result;
}

ReadResult read_image_file(const Path& path, Progress& progress, ShapeRasteriser* rasteriser) {
    const ImageFormat* format = find_image_format(file_type_of(path));
    if (!format) return Failure{Message::unknown_file_type, path.filename().string()};
    const auto file = open_data_fork(path);
    if (!file) return file.failure();

    ReadResult result = read_image(*format, {**file, progress, rasteriser});
    if (!result) return result;
    ImageDoc& doc = **result;
    std::error_code ignored;
    // On an error absolute gives an empty path, and the picture still opens.
    doc.file = std::filesystem::absolute(path, ignored);
    doc.name = path.filename();
    doc.opened_from_file = true;
    return result;
}

ImageSize probe_image_size(const ImageFormat& format, DataFork& file) {
    const ImageSize size = format.probe(file);
    return check_image_size(size, {}) ? size : ImageSize{};
}

Result<void> take_file_contents(ImageDoc& doc, ImageDocPtr read) {
    // This step can fail, so it comes before the first change to the other fields; returning here
    // leaves them alone.
    if (Result<void> replaced = replace_canvas(doc, std::move(read->canvas)); !replaced) return replaced;

    // Only a native file knows of wet paint: after any other, the wet layer stays on or off, and is empty.
    if (read->format_code == FormatCode::native) {
        if (doc.wet_present) remove_wet_store(doc);
        doc.wet_store = std::move(read->wet_store);
        doc.wet_present = read->wet_present;
        doc.wet_holds_paint = read->wet_holds_paint;
        doc.wet_rect = read->wet_rect;
    }
    doc.resolution = read->resolution;
    doc.resolution_unit = read->resolution_unit;
    doc.source_resolution_unit = read->source_resolution_unit;
    doc.format_code = read->format_code;
    doc.file_row_flag = read->file_row_flag;
    doc.levels = read->levels;
    doc.colour_type = read->colour_type;
    doc.mask_full_rebuild = read->mask_full_rebuild;
    return {};
}

}  // namespace velloro
