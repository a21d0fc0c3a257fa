// What can be shown of picture files without opening them.
#pragma once

#include "base/resource_file.h"
#include "engine/files/image_formats.h"

namespace velloro {

struct ImageFileEntry {
    Path file;
    const ImageFormat* format = nullptr;
    bool readable = false;
    ImageSize size;  // 0 x 0 when it is not known

    int64_t kilobytes() const { return (size.height * size.width * 4 + 1023) / 1024; }
};

// Nothing for a file that is of no picture format.
std::optional<ImageFileEntry> image_browser_entry(const Path& file);

// The folder's picture files, by name.
std::vector<ImageFileEntry> list_image_files(const Path& folder);

// The thumbnails in a folder's preview file: a PICT resource for each picture, named like its file.
class FolderThumbnails {
public:
    explicit FolderThumbnails(const Path& folder);

    // Its longer side has that length. Empty when there is none.
    PixelImage thumbnail(const Path& file, int side, ShapeRasteriser* rasteriser = nullptr) const;

private:
    ResourceFileRef previews_;
};

}  // namespace velloro
