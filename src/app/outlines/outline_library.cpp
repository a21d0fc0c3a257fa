/*
 * Keeps the open frisket library and runs the dialog that loads, adds, removes and imports sets of
 * outlines. The dialog itself changes nothing: it returns a Choice, and outline_library_dialog
 * acts on it once the window has closed. After Open, a new dialog appears with whatever library is
 * then open. Loading and importing both end in append_outlines.
 */
#include "app/outlines/outline_library.h"

#include "app/document/documents.h"
#include "app/outlines/outline_commands.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/file_dialogs.h"
#include "app/toolkit/name_prompt.h"
#include "app/toolkit/progress_dialog.h"
#include "base/file_types.h"
#include "engine/image/selection.h"
#include "engine/libraries/frisket_library.h"
#include "engine/outlines/eps_import.h"
#include "engine/outlines/thumbnail.h"
#include "kit/drawing.h"
#include "kit/list_dialog.h"
#include "kit/theme.h"
#include "resources/common.h"
#include "resources/outlines/eps.h"
#include "resources/outlines/library.h"

namespace velloro {
namespace {

namespace Item = FrisketLibrary;

constexpr int thumbnail_margin = 3;

struct Choice {
    int item;
    std::optional<std::string> name;  // of the set that was selected
};

class LibraryDialog {
public:
    // The callbacks keep a pointer to this object, so it must stay in place while the window
    // exists. Without a library the list stays empty, and Add is off.
    LibraryDialog() : dialog_(new_centred_dialog(Dialog::frisket_library)) {
        Rect view = item_rect(dialog(), Item::list).inset(1, 1);
        view.right -= list_scroll_bar_size;
        list_ = LNew(dialog(), {.view = view});
        set_user_item(dialog(), Item::list, [this](const Rect&) { LUpdate(list_); });
        set_user_item(dialog(), Item::thumbnail, [this](const Rect& rect) { draw_thumbnail(rect); });

        const ResourceFileRef& library = frisket_library();
        if (library) {
            LSetCells(list_, frisket_names(library->map()));
            SetIText(dialog(), Item::name, library->path().filename().string());
        }
        // Adding needs a library to write to and something selected to store.
        HiliteControl(dialog(), Item::add, library && current_doc() && has_selection(*current_doc()));
        HiliteControl(dialog(), Item::import_eps, current_doc() != nullptr);
    }

    // The buttons and the thumbnail are brought up to date on each turn, because a click in the
    // list comes back here as an item and may have changed the selection. Hits on inactive items
    // are passed over. So Load comes back only with a name and a document, and Remove only with a
    // name.
    Choice run() {
        const PortScope port;
        for (;;) {
            HiliteControl(dialog(), Item::load, selected_name() && current_doc());
            HiliteControl(dialog(), Item::remove, selected_name().has_value());
            invalidate_item(dialog(), Item::thumbnail);
            const int item = ModalDialog(dialog(), list_click_filter(dialog(), Item::list, list_));
            if (item != Item::list && is_item_active(dialog(), item)) return {item, selected_name()};
        }
    }

private:
    DialogPtr dialog() const { return dialog_.get(); }

    std::optional<std::string> selected_name() const {
        const std::optional<int> cell = LGetSelect(list_);
        return cell ? std::optional(LGetCells(list_)[*cell]) : std::nullopt;
    }

    void draw_thumbnail(const Rect& rect) const {
        RGBForeColor(Theme::field);
        PaintRect(rect);
        RGBForeColor(Theme::border);
        FrameRect(rect);
        if (const auto name = selected_name()) {
            // The listed names come from this same map, so the lookup relies on the library
            // staying the same while the dialog is up.
            const Resource* set = frisket_library()->map().find_named(outline_block_type, *name);
            draw_outline_block_thumbnail(set->data, rect.inset(thumbnail_margin, thumbnail_margin));
        }
    }

    OwnedWindow dialog_;
    ListHandle list_;
};

void add_outlines_to_library(const ImageDoc& doc, ResourceFile& library) {
    const std::optional<std::string> name = prompt_item_name(GetIndString(Message::untitled), Dialog::frisket_name);
    if (!name) return;
    if (library.map().find_named(outline_block_type, *name)) {
        ParamText(*name);
        // Only Cancel stops here; any other answer goes on to store under the same name.
        if (caution_alert_centred(AlertBox::replace_frisket) == cancel_item) return;
    }
    succeeded(store_frisket(library, *name, copy_selected_outlines(doc.outlines)));
}

void load_outlines_from_library(ImageDoc& doc, const ResourceFile& library, const std::string& name) {
    Result<OutlineList> outlines = load_frisket(library.map(), name);
    // A set that cannot be read leaves the document unchanged.
    if (succeeded(outlines)) append_outlines(doc, std::move(*outlines));
}

void import_eps_paths(ImageDoc& doc) {
    const auto file = ask_open_file(Message::choose_eps_file, {FileType::eps, FileType::eps_interchange}, Folder::eps);
    if (!file) return;
    show_wait_cursor();
    const std::optional<Bytes> bytes = read_file(*file);
    // An unreadable file becomes an import with no outlines and an error, so both cases share the
    // steps below.
    EpsImport import = bytes ? read_eps_paths(as_text(*bytes), doc.height, progress_dialog())
                             : EpsImport{.status = EpsError::unreadable};
    // Checked apart from the status: outlines that were read before a failure are still added, and
    // then the alert follows. A silent failure shows none.
    if (!import.outlines.empty()) append_outlines(doc, std::move(import.outlines));
    if (!import.status && !import.status.failure().silent())
        error_alert(import.status.failure().message, file->filename().string());
}

}  // namespace

ResourceFileRef& frisket_library() {
    // Created at the first call and handed out by reference, so that open_outline_library can put
    // another in its place.
    static ResourceFileRef library;
    return library;
}

bool open_outline_library(const Path& file) {
    // Opened into a local first, so a failure never touches the library in use.
    const ResourceFileRef library = open_resource_file(file);
    if (library) {
        frisket_library() = library;
    } else {
        error_alert(Message::frisket_library_failed, file.filename().string());
    }
    return library != nullptr;
}

void outline_library_dialog() {
    // The temporary dialog is destroyed at the end of this statement, so its window is gone before
    // a file dialog, a prompt or an alert appears.
    Choice choice = LibraryDialog().run();
    while (choice.item == Item::open) {
        const auto file = ask_open_or_new_file(FrisketText::choose_library, {FileType::friskets}, Folder::libraries);
        // If no file is chosen, the dialog simply returns with the same library.
        if (file) open_outline_library(*file);
        choice = LibraryDialog().run();
    }
    // The pointers and the name are used unchecked, because run returns these items only while
    // they are active. Items without a case just close the dialog.
    switch (choice.item) {
    case Item::load: return load_outlines_from_library(*current_doc(), *frisket_library(), *choice.name);
    case Item::add: return add_outlines_to_library(*current_doc(), *frisket_library());
    case Item::remove: succeeded(remove_frisket(*frisket_library(), *choice.name)); return;
    case Item::import_eps: return import_eps_paths(*current_doc());
    }
}

void draw_outline_block_thumbnail(ByteSpan resource, const Rect& rect) {
    OutlineList outlines = read_outline_resource(resource).value_or(OutlineList{});
    // The thumbnail is made at the rectangle's own size, so it is copied without scaling.
    CopyBits(make_outline_thumbnail(std::move(outlines), rect.width(), rect.height()).pixmap(), rect);
}

}  // namespace velloro
