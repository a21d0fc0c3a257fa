// The dialogs that ask for a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/pixel_image.h"
#include "base/resource_ids.h"

namespace velloro {

inline constexpr int file_preview_size = 120;

struct FilePreview {
    PixelImage picture;       // centred in the square, and reduced if it is larger
    std::string placeholder;  // shown in the square when there is no picture
    std::string caption;      // below it; may have several lines
};

struct FileRequest {
    std::string prompt;
    std::vector<OSType> types;                        // none for all files
    Path folder;                                      // to start in; when empty, where the last dialog ended
    std::string name;                                 // to propose in SFPutFile
    std::string extra_button;                         // the title of a third button of SFGetFile, such as New or Browse
    std::function<FilePreview(const Path&)> preview;  // of the file selected in SFGetFile
};

struct SFReply {
    bool good = false;           // a file was chosen
    bool extra_pressed = false;  // the extra button ended the dialog
    Path file;                   // absolute
    Path folder;                 // that the dialog showed last
};

SFReply SFGetFile(const FileRequest& request);

// A name without the extension of the first type gets it. The user has agreed to replace a file that exists.
SFReply SFPutFile(const FileRequest& request);

}  // namespace velloro
