/*
 * Matches the stored volume name against the writable volumes and points swap files at the one
 * found.
 */
#include "app/shell/swap_volume.h"

#include "app/toolkit/preferences.h"
#include "base/text.h"
#include "engine/image/tile_pool.h"

namespace velloro {

size_t find_volume(const std::vector<Volume>& volumes, const std::string& stored_name) {
    for (size_t i = 0; i < volumes.size(); ++i) {
        if (cut_text(volumes[i].name, PrefsRecord::max_volume_name) == stored_name) return i;
    }
    return 0;
}

void use_swap_volume(const std::string& stored_name) {
    const std::vector<Volume> volumes = writable_volumes();
    // With no volumes, index 0 would name nothing, so the swap folder stays as it was.
    if (!volumes.empty()) set_swap_folder(volumes[find_volume(volumes, stored_name)].folder);
}

}  // namespace velloro
