/*
 * Holds the one set of tools and which of them is current, and carries out the change from one to
 * another. A change first settles a floater, which the user may refuse, then tells the old tool,
 * switches and tells the new one. The notice goes out last, so its subscribers already find the
 * new tool.
 */
#include "app/document/tools.h"

#include "app/document/documents.h"
#include "app/document/mask_modes.h"
#include "app/document/selection_commands.h"
#include "app/document/selection_tool.h"
#include "app/document/view_tools.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "kit/cursors.h"
#include "kit/dialogs.h"
#include "resources/document/tools.h"

namespace velloro {
namespace {

struct Toolbox {
    Toolbox() {
        // Fills every slot with a tool that does nothing, so tool_of has something to return for
        // kinds that are installed later.
        for (auto& tool : tools) tool = std::make_unique<Tool>();
        (*this)[ToolKind::magnifier] = make_magnifier_tool();
        (*this)[ToolKind::grabber] = make_grabber_tool();
        (*this)[ToolKind::selection] = make_selection_tool();
    }
    std::unique_ptr<Tool>& operator[](ToolKind kind) { return tools.at(static_cast<size_t>(kind)); }

    std::array<std::unique_ptr<Tool>, tool_count> tools;
    ToolKind tool_kind = ToolKind::brush;
};

Toolbox& toolbox() {
    static Toolbox box;
    return box;
}

// False when the user would rather keep the tool.
bool settle_floater(ImageDoc& doc, bool ask) {
    // True also means that there was nothing to settle. Only OK drops the floater; an answer that
    // is neither OK nor Cancel lets the change go ahead with the floater as it is.
    if (tool_kind() != ToolKind::selection || !doc.rect_selection_on || !doc.floater_active) return true;
    const int answer = ask ? stop_alert_centred(AlertBox::floater_afloat) : ok_item;
    if (answer == ok_item) drop_selection(doc);
    return answer != cancel_item;
}

}  // namespace

void Tool::adjust_cursor(ImageDoc&, const EventRecord&) { InitCursor(); }

void install_tool(ToolKind kind, std::unique_ptr<Tool> tool) { toolbox()[kind] = std::move(tool); }
Tool& tool_of(ToolKind kind) { return *toolbox()[kind]; }
ToolKind tool_kind() { return toolbox().tool_kind; }

void select_tool(ToolKind kind, bool ask) {
    ImageDoc* doc = current_doc();
    if (kind == tool_kind()) return notice::tool_changed.post();  // the palette shows it again
    if (!doc && kind == ToolKind::outline_selection) return;
    if (doc && !settle_floater(*doc, ask)) return;

    const PortScope port(current_doc_window());
    // current_tool() goes by tool_kind, so leave has to run before the assignment below and enter
    // after it. Without a document the kind still changes, with neither call made.
    if (doc) current_tool().leave(*doc);
    if (kind == ToolKind::outline_selection) {
        set_mask_display_mode(MaskDisplayMode::outlines);
        set_mask_paint_mode(MaskPaintMode::inside);
    }
    toolbox().tool_kind = kind;
    if (doc) current_tool().enter(*doc);
    notice::tool_changed.post();
    update_menus();
}

void end_tool_mode() {
    if (!current_doc()) return;
    const PortScope port(current_doc_window());
    current_tool().end_mode(*current_doc());
}

}  // namespace velloro
