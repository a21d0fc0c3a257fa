// Running acquire and filter modules.
#pragma once

#include "engine/files/plugins/module_run.h"
#include "engine/image/image_doc.h"

namespace velloro {

Result<ImageDocPtr> run_acquire_plugin(VelloroEntryPoint* entry, ModuleState& state, const PluginHost& host);

// Filters the selection, the floater or the whole picture, undoably. After a failure the picture is as it was.
Result<void> run_filter_plugin(ImageDoc& doc, VelloroEntryPoint* entry, ModuleState& state, const PluginHost& host);

}  // namespace velloro
