// Running menu plug-ins, which talk to the program by sending messages to its frame window.
#pragma once

#include "engine/files/plugins/host.h"
#include "engine/image/image_doc.h"

namespace velloro {

struct QueryMenuEntry {
    std::string text;
    int ordinal = 0;
};

// The items that the plug-in offers.
std::vector<QueryMenuEntry> query_menu_plugins(VelloroQueryMenu* query, const PluginHost& host);

// Works on the selection or the whole picture, undoably. It fails silently on a floater, and when the plug-in gives up;
// the picture is then as it was.
Result<void> run_query_menu_plugin(ImageDoc& doc, VelloroMenuFunction* function, const PluginHost& host);

}  // namespace velloro
