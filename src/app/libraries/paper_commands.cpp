/*
 * Opens a paper library or stores a tile in the open one; either way a paper then becomes current
 * through show_paper.
 */
#include "app/libraries/paper_commands.h"

#include "app/brush/brush_notices.h"
#include "app/toolkit/alerts.h"
#include "engine/libraries/paper_library.h"
#include "kit/dialogs.h"
#include "resources/materials/libraries.h"

namespace velloro {
namespace {

void show_paper(const std::string& name) {
    succeeded(choose_paper(name));
    // Posted after choose_paper, so that listeners read the new current paper. A failed choice is
    // announced too.
    notice::papers_changed.post();
    redraw_stroke_preview();
}

}  // namespace

bool use_paper_library(const Path& file) {
    if (!succeeded(open_paper_library(file))) return false;
    show_paper(paper_names().front());
    return true;
}

void save_paper(const GrainTile& tile, const std::string& name) {
    ParamText(name);
    const bool exists = paper_library().paper_library_ref->map().find_named(paper_type, name) != nullptr;
    if (exists && caution_alert_centred(AlertBox::replace_paper) != ok_item) return;

    // A library that lists only its old papers would hide the new one.
    if (paper_library().old_paper_library && !succeeded(convert_old_papers())) return;
    // If storing fails, the current paper stays and no notice goes out.
    if (succeeded(store_paper(tile, name))) show_paper(name);
}

}  // namespace velloro
