// What plug-ins of both families get from the program while they run.
#pragma once

#include <functional>

#include "base/files.h"
#include "base/pixel.h"
#include "base/progress.h"
#include "base/result.h"
#include "velloro_plugin.h"

namespace velloro {

struct PluginHost {
    Path plugin_folder;   // the current folder during every call into a plug-in
    Path program_folder;  // where menu plug-ins keep their files
    Progress* progress = &no_progress();
    std::function<void(std::string_view text)> name_progress = [](std::string_view) {};  // after it has begun
    std::function<void(const Failure&)> warn = [](const Failure&) {};                    // the run goes on
    Pixel foreground = 0;
    Pixel background = 0;
};

// Makes the plug-in folder the current one for as long as it lives.
class PluginFolderScope {
public:
    explicit PluginFolderScope(const PluginHost& host) {
        std::error_code ignored;
        saved_ = std::filesystem::current_path(ignored);
        std::filesystem::current_path(host.plugin_folder, ignored);
    }
    PluginFolderScope(const PluginFolderScope&) = delete;
    ~PluginFolderScope() {
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
    }

private:
    Path saved_;
};

inline ByteSpan bytes_of(const VelloroBlock* block) {
    return block && block->data ? ByteSpan(static_cast<const uint8_t*>(block->data), block->size) : ByteSpan();
}

// Its messages give 0 unless a menu plug-in is being called.
const VelloroWindow& plugin_frame_window();

}  // namespace velloro
