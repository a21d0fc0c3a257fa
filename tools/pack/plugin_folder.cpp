/*
 * Stores a folder name taken from the indexed interface texts; the path to the sources goes
 * unused.
 */
#include "pack/plugin_folder.h"

#include "base/interface_resources.h"
#include "engine/files/plugins/plugin_folder.h"
#include "resources/files/plugins.h"

namespace velloro {

void pack_plugin_folder(const Path&, ResourceMap& preferences) {
    store_plugin_folder(preferences, GetIndString(PluginText::folder_name));
}

}  // namespace velloro
