/*
 * Lists the picture files of a folder with their sizes, and draws thumbnails kept in a separate
 * resource file. The file type decides whether a file is listed, and the format's probe gives its
 * size, so listing decodes no pixels. A listed file may well have no thumbnail.
 */
#include "engine/files/previews.h"

#include "base/file_types.h"
#include "base/interface_resources.h"
#include "resources/files/open.h"

namespace velloro {
namespace {

// Bytes count as signed, which puts accented letters first.
bool compare_browser_names(const ImageFileEntry& a, const ImageFileEntry& b) {
    return std::ranges::lexicographical_compare(a.file.native(), b.file.native(), std::less<int8_t>());
}

}  // namespace

std::optional<ImageFileEntry> image_browser_entry(const Path& file) {
    const ImageFormat* format = find_image_format(file_type_of(file));
    if (!format) return std::nullopt;
    const auto fork = open_data_fork(file);
    // A file that cannot be opened is still listed, with readable left false and a size of 0 x 0.
    return fork ? ImageFileEntry{file, format, true, probe_image_size(*format, **fork)} : ImageFileEntry{file, format};
}

std::vector<ImageFileEntry> list_image_files(const Path& folder) {
    std::vector<ImageFileEntry> entries;
    for (const Path& file : files_in_folder(folder)) {
        if (const std::optional<ImageFileEntry> entry = image_browser_entry(file)) entries.push_back(*entry);
    }
    std::ranges::sort(entries, compare_browser_names);
    return entries;
}

FolderThumbnails::FolderThumbnails(const Path& folder)
    : previews_(open_resource_file(find_ignoring_case(folder, GetIndString(FileName::previews)))) {}

PixelImage FolderThumbnails::thumbnail(const Path& file, int side, ShapeRasteriser* rasteriser) const {
    const Resource* picture =
        previews_ ? previews_->map().find_named(FileType::pict, file.filename().native()) : nullptr;
    const Rect frame = picture ? picture_frame(picture->data).value_or(Rect{}) : Rect{};
    if (frame.empty()) return {};

    const auto fitted = [&](int length) {
        // With a side of 64, a frame of 400 by 100 becomes 64 by 16. The lower bound keeps a very
        // narrow frame from shrinking to nothing.
        return std::max(1, length * side / std::max(frame.width(), frame.height()));
    };
    PixelImage image(fitted(frame.width()), fitted(frame.height()), white_pixel);
    draw_picture(picture->data, image.bounds(), image, {}, rasteriser);
    return image;
}

}  // namespace velloro
