// The ten tools. The document window hands its presses and keys to the current one.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/toolkit/notices.h"
#include "engine/image/image_doc.h"
#include "kit/events.h"

namespace velloro {

enum class ToolKind {
    magnifier,
    grabber,
    brush,
    dropper,
    selection,
    bucket,
    freehand_outline,
    polygon_outline,
    outline_selection,
    text,
};
inline constexpr int tool_count = 10;

// What follows a press. Until the release the window is not updated, and `idle` is called again and again. Either
// may be left empty.
struct Tracking {
    std::function<void(const EventRecord&)> idle;
    std::function<void(const EventRecord&)> mouse_up;
};

// The document is the current one, and its window's port is current. In all events, a Tracking's too, `where` is local.
// The space bar, and the colour pick of tools that have one, are dealt with before a tool is asked.
class Tool {
public:
    virtual ~Tool() = default;

    // Nothing when the press is done with.
    virtual std::optional<Tracking> press(ImageDoc& /*doc*/, const EventRecord& /*event*/) { return std::nullopt; }
    virtual void adjust_cursor(ImageDoc& doc, const EventRecord& event);  // the arrow

    // A key without Command, ahead of the document's own keys. True when the tool has taken it.
    virtual bool key(ImageDoc& /*doc*/, const EventRecord& /*event*/) { return false; }

    // Draws the tool's marks again where the picture has just been redrawn; drawing is confined to that area.
    virtual void redraw(ImageDoc& /*doc*/) {}

    // While the user does nothing, at least twice a second.
    virtual void idle(ImageDoc& /*doc*/) {}

    // Ends what is pending in the document, which is about to stop being the current one, or to change its size.
    virtual void end_mode(ImageDoc& /*doc*/) {}

    // Another tool is chosen: the one that goes is told first. Without a document neither is.
    virtual void leave(ImageDoc& doc) { end_mode(doc); }
    virtual void enter(ImageDoc& /*doc*/) {}

    // Edit > Select All and Deselect. True when the tool has done it in its own way.
    virtual bool select_all(ImageDoc& /*doc*/) { return false; }
    virtual bool deselect(ImageDoc& /*doc*/) { return false; }

    // On its button in the palette. There may be no document.
    virtual void double_click() {}
};

// A tool that was never installed does nothing.
void install_tool(ToolKind kind, std::unique_ptr<Tool> tool);
Tool& tool_of(ToolKind kind);

ToolKind tool_kind();
inline Tool& current_tool() { return tool_of(tool_kind()); }

// When the selection tool holds a floater the user is asked about it first, and may cancel; without `ask`, as in a
// recorded session, the floater is dropped. The outline selection tool cannot be chosen without a document.
void select_tool(ToolKind kind, bool ask = true);
inline void ensure_selection_tool() { select_tool(ToolKind::selection); }

void end_tool_mode();

namespace notice {
inline Notice<> tool_changed;
}

// Command without Shift, whatever Option does.
constexpr bool command_only(Modifiers modifiers) { return modifiers.command && !modifiers.shift; }

}  // namespace velloro
