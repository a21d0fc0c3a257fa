/*
 * Keeps the list of open documents, each owned through its window object, and passes the role of
 * current document from one to another. A switch has two halves: leave_current_document() ends the
 * tool mode and dims the old window while it is still current, then make_current() sets the new
 * one, brings its window to the front and posts notice::current_document_changed. Opening, closing
 * and activating all go through this pair. The lookups by document search the same list, so a
 * document has a window only once it is in there.
 */
#include "app/document/documents.h"

#include "app/document/doc_window.h"
#include "app/document/view_commands.h"
#include "app/document/window_frame.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/brush/clone_source.h"
#include "engine/image/tile_pool.h"
#include "engine/image/undo.h"
#include "kit/menus.h"
#include "resources/common.h"
#include "resources/menus.h"

namespace velloro {
namespace {

// `current` is null or points to an object in the list. The objects are held by pointer, so their
// addresses stay valid when the list grows.
struct OpenDocuments {
    std::vector<std::unique_ptr<DocWindowObject>> document_list;
    DocWindowObject* current = nullptr;
};

OpenDocuments& documents() {
    static auto* const open = new OpenDocuments;  // never destroyed: windows cannot be closed once the kit has gone
    return *open;
}

void hilite(DocWindowObject& object, bool highlighted) {
    HiliteWindow(object.window(), highlighted);
    object.update_scrollbars();
    draw_doc_window_frame(object.doc());
}

// Only the current document shows its selection, its tool's marks and its tracing paper, so both windows change.
void leave_current_document() {
    DocWindowObject* object = documents().current;
    if (!object) return;
    // `current` still names the old document here, and what follows may depend on that; the
    // callers change it afterwards.
    end_tool_mode();
    fullscreen_leave();
    hilite(*object, false);
    object->layout();
}

// Null means that no document is left. The notice and the menu update still happen then, so
// listeners hear of the last one closing.
void make_current(DocWindowObject* object) {
    documents().current = object;
    set_current_canvas(object ? &object->doc().canvas : nullptr);
    if (object) {
        BringToFront(object->window());
        SetPort(object->window());
        hilite(*object, true);
        object->layout();
    }
    notice::current_document_changed.post();
    update_menus();
}

}  // namespace

ImageDoc* current_doc() { return documents().current ? &documents().current->doc() : nullptr; }
WindowPtr current_doc_window() { return documents().current ? documents().current->window() : nullptr; }

DocWindowObject* window_object_of(const ImageDoc& doc) {
    for (const auto& object : documents().document_list) {
        if (&object->doc() == &doc) return object.get();
    }
    return nullptr;
}

WindowPtr window_of(const ImageDoc& doc) {
    const DocWindowObject* object = window_object_of(doc);
    return object ? object->window() : nullptr;
}

std::vector<ImageDoc*> document_table() {
    std::vector<ImageDoc*> table;
    for (const auto& object : documents().document_list) table.push_back(&object->doc());
    return table;
}

ImageDoc& open_document_window(ImageDocPtr doc) {
    leave_current_document();
    clear_undo();
    doc->changed = false;
    DocWindowObject& object =
        *documents().document_list.emplace_back(std::make_unique<DocWindowObject>(std::move(doc)));
    // Finds the window through the list, so the object must have been added before.
    set_window_title(object.doc());
    ShowWindow(object.window());
    make_current(&object);
    return object.doc();
}

ImageDoc* create_new_document(int width, int height, double resolution, int width_unit, int height_unit,
                              int resolution_unit, Pixel paper_colour) {
    show_wait_cursor();
    // Height comes before width here, the reverse of this function's own parameters.
    ImageDocPtr doc = new_image_doc(height, width, GetIndString(Message::untitled));
    if (!doc) {
        error_alert(Message::no_room_for_picture);
        return nullptr;
    }
    doc->resolution = static_cast<float>(resolution);
    doc->resolution_unit = doc->source_resolution_unit = resolution_unit;
    doc->width_unit = width_unit;
    doc->height_unit = height_unit;
    // The document keeps the bare colour, while the fill below sets the mask bits in every pixel.
    doc->paper_colour = paper_colour & colour_bits;
    fill_image_rect(*doc, doc->bounds(), paper_colour | mask_bits, FillMode::whole_pixels);
    return &open_document_window(std::move(doc));
}

bool close_current_document() {
    if (!current_doc()) return false;
    leave_current_document();
    forget_clone_source(*current_doc());
    auto& list = documents().document_list;
    // Cleared before the object is destroyed, so that current_doc() gives null rather than a dying
    // document in the meantime.
    const DocWindowObject* closing = std::exchange(documents().current, nullptr);
    std::erase_if(list, [closing](const auto& object) { return object.get() == closing; });
    // The document that has been open longest takes over: with A, B and C open, closing B makes A
    // current.
    make_current(list.empty() ? nullptr : list.front().get());
    return true;
}

void activate_document(ImageDoc& doc) {
    // Without this test, activating the current document again would end its tool mode.
    if (&doc == current_doc()) return;
    leave_current_document();
    make_current(window_object_of(doc));
}

bool tracking_mode_active() {
    return std::ranges::any_of(documents().document_list, [](const auto& object) { return object->busy; });
}

void hilite_documents(bool in_foreground) {
    if (documents().current) hilite(*documents().current, in_foreground);
}

void set_window_title(const ImageDoc& doc) {
    // Menu items count from 1, so the level min_zoom names item 1 and min_zoom + 2 names item 3.
    SetWTitle(window_of(doc), doc.name + " @ " + GetItem({Menu::zoom, doc.zoom - min_zoom + 1}));
}

}  // namespace velloro
