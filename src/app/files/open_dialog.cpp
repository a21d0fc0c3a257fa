/*
 * Runs the standard file dialog for pictures and, when its extra button is pressed, the thumbnail
 * browser on the folder in view. A file from either ends the loop, and its folder is remembered
 * for the next time.
 */
#include "app/files/open_dialog.h"

#include "app/files/image_browser.h"
#include "app/toolkit/file_dialogs.h"
#include "base/text.h"
#include "engine/files/previews.h"
#include "kit/drawing.h"
#include "kit/standard_file.h"
#include "resources/files/open.h"

namespace velloro {
namespace {

FilePreview draw_open_preview(const Path& file) {
    const std::optional<ImageFileEntry> entry = image_browser_entry(file);
    // A file without an entry, or one that can't be read, gets an empty preview.
    if (!entry || !entry->readable) return {};
    const std::string size = format_text(GetIndString(Message::preview_size).c_str(),
                                         static_cast<int>(entry->size.height), static_cast<int>(entry->size.width));
    const std::string memory = format_text(GetIndString(Message::preview_memory).c_str(), entry->kilobytes());
    return {FolderThumbnails(file.parent_path()).thumbnail(file, file_preview_size, &shape_rasteriser()),
            GetIndString(Message::no_thumbnail), size + "\n" + memory + "  " + GetIndString(entry->format->name)};
}

}  // namespace

std::optional<Path> ask_image_file() {
    FileRequest request{.prompt = GetIndString(Message::open_prompt),
                        .folder = remembered_folder(Folder::images),
                        .extra_button = GetIndString(BrowserText::browse),
                        .preview = draw_open_preview};
    for (const ImageFormat& format : image_formats()) request.types.push_back(format.type);

    std::optional<Path> file;
    while (!file) {
        const SFReply reply = SFGetFile(request);
        if (!reply.good && !reply.extra_pressed) return std::nullopt;
        // A cancelled browser leaves the file empty, so the Open dialog comes back, now at the
        // folder last looked at; only its own Cancel leaves.
        file = reply.extra_pressed ? image_browser_dialog(reply.folder) : reply.file;
        request.folder = reply.folder;
    }
    // Reached only with a file, so cancelling keeps the folder remembered before.
    remembered_folder(Folder::images) = file->parent_path();
    return file;
}

}  // namespace velloro
