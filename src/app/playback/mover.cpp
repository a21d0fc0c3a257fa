/*
 * Runs a modal dialog with a library on each side, between which items are copied, and in which
 * they are deleted, renamed or, for brushes, given a new picture. Most of what differs between
 * kinds comes from one table row. Each pass of the loop sets the buttons from the selection, waits
 * for a click and acts on it. At most one side has a selection, and the actions on an item rely on
 * disabled buttons to be reached only when there is one. A palette that shows the kind is rebuilt
 * after the dialog has closed.
 */
#include "app/playback/mover.h"

#include "app/document/documents.h"
#include "app/libraries/brush_palette.h"
#include "app/libraries/paper_palette.h"
#include "app/outlines/outline_library.h"
#include "app/playback/looks_palette.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/file_dialogs.h"
#include "app/toolkit/item_list.h"
#include "base/file_types.h"
#include "engine/image/selection.h"
#include "engine/libraries/brush_library.h"
#include "engine/libraries/paper_library.h"
#include "engine/libraries/script_libraries.h"
#include "engine/libraries/update_file.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/materials/brush_palette.h"
#include "resources/materials/libraries.h"
#include "resources/playback/looks.h"
#include "resources/playback/mover.h"

namespace velloro {
namespace {

void draw_picture_item(const Resource& item, const ResourceMap& file, const Rect& rect) {
    if (const Resource* picture = file.find_named(look_picture_type, item.name)) DrawPicture(picture->data, rect);
}

void draw_paper_item(const Resource& item, const ResourceMap&, const Rect& rect) {
    DrawPicture(make_paper_thumbnail(item), rect);
}

void draw_frisket_item(const Resource& item, const ResourceMap&, const Rect& rect) {
    draw_outline_block_thumbnail(item.data, rect.inset(2, 2));
}

// Entries left out at the end of a row are null: sessions have neither a preview nor a palette to
// rebuild, and friskets have no palette. The library is fetched through a function, so the Mover
// gets the one open when it starts.
struct KindRow {
    OSType file_type;
    TextId title, open_prompt, new_prompt, rename_prompt;
    ResourceFileRef (*current_library)();
    void (*draw_preview)(const Resource& item, const ResourceMap& file, const Rect& rect);
    void (*rebuild_palette)();
};

// By LibraryKind.
constexpr KindRow kinds[] = {
    {FileType::brushes, Message::brushes_title, Message::open_brush_library, Message::new_brush_library,
     Message::rename_brush, [] { return brush_library().brush_library_ref; }, draw_picture_item, rebuild_brush_list},
    {FileType::papers, Message::papers_title, Message::open_papers, Message::new_paper_library, Message::rename_paper,
     [] { return paper_library().paper_library_ref; }, draw_paper_item, rebuild_paper_list},
    {FileType::friskets, Message::friskets_title, Message::open_friskets, Message::new_frisket_library,
     Message::rename_frisket, [] { return frisket_library(); }, draw_frisket_item},
    {FileType::looks, Message::looks_title, Message::open_looks_library, Message::new_looks_library,
     Message::rename_look, [] { return script_libraries().looks_library_ref; }, draw_picture_item, rebuild_looks_list},
    {FileType::sessions, Message::sessions_title, Message::open_sessions_library, Message::new_sessions_library,
     Message::rename_session, [] { return script_libraries().session_library_ref; }},
};

void draw_framed_picture(ByteSpan picture, const Rect& rect) {
    FrameRect(rect);
    DrawPicture(picture, rect.inset(1, 1));
}

// Both drawing functions capture by reference, which holds because the dialog is run and destroyed
// before this returns.
bool confirm_replace_brush_picture(const Resource& old_picture, const Bytes& new_picture) {
    ParamText(old_picture.name);
    const OwnedWindow dialog = new_centred_dialog(Dialog::replace_picture);
    set_user_item(dialog.get(), ReplacePicture::old_picture,
                  [&](const Rect& rect) { draw_framed_picture(old_picture.data, rect); });
    set_user_item(dialog.get(), ReplacePicture::new_picture,
                  [&](const Rect& rect) { draw_framed_picture(new_picture, rect); });
    return run_modal_dialog(dialog.get());
}

// Returns nothing when the dialog is cancelled, which keeps a cancel distinct from an emptied
// name.
std::optional<std::string> ask_new_name(TextId prompt, const std::string& name) {
    const OwnedWindow dialog = new_centred_dialog(Dialog::rename_item);
    SetIText(dialog.get(), RenameItem::prompt, GetIndString(prompt));
    SetIText(dialog.get(), RenameItem::name, name);
    SelIText(dialog.get(), RenameItem::name);
    return run_modal_dialog(dialog.get()) ? std::optional(GetIText(dialog.get(), RenameItem::name)) : std::nullopt;
}

class Mover {
public:
    explicit Mover(LibraryKind kind) : kind_(kind) {
        SetIText(dialog_, MoverItem::title, GetIndString(row_.title));
        set_item_shown(dialog_, MoverItem::replace_picture, kind == LibraryKind::brushes);
        set_user_item(dialog_, MoverItem::preview, [this](const Rect& rect) { draw_preview(rect); });
        set_user_item(dialog_, MoverItem::item_name, [this](const Rect& rect) {
            draw_text_in_rect(selected_side() ? selected_name() : "", rect, Alignment::centre);
        });
        set_file(left_, row_.current_library());
        set_file(right_, nullptr);
    }

    void run() {
        // Escape is turned into the OK item, the one that ends the loop.
        const auto escape_ends = [](const EventRecord& event) {
            return event.is_key() && event.character == Key::escape ? ok_item : 0;
        };
        while (true) {
            show_selection();
            const int item = ModalDialog(dialog_, escape_ends);
            if (item == ok_item) return;
            item_hit(item);
        }
    }

private:
    struct Side {
        ItemList list;
        int name_item;
        int button;
        ResourceFileRef file;
    };

    // Compares addresses, so it must be given left_ or right_ itself; a copy of either would be
    // answered with left_.
    Side& other(const Side& side) { return &side == &left_ ? right_ : left_; }
    Side* selected_side() { return left_.list.selection() ? &left_ : right_.list.selection() ? &right_ : nullptr; }
    // This and selected_item() need a selection, for they dereference what selected_side() finds.
    // The name is returned as a copy, so it outlasts the relisting that follows a change.
    std::string selected_name() { return *selected_side()->list.selected_name(); }
    const Resource& selected_item() {
        return *selected_side()->file->map().find_named(main_type(kind_), selected_name());
    }

    void list_items(Side& side) {
        side.list.set_names(side.file ? library_item_names(kind_, side.file->map()) : std::vector<std::string>());
    }

    // The button's text follows the file, and open_or_close() decides by the same test, so the two
    // agree.
    void set_file(Side& side, ResourceFileRef file) {
        side.file = std::move(file);
        SetIText(dialog_, side.name_item, side.file ? side.file->path().filename().string() : "");
        SetIText(dialog_, side.button, GetIndString(side.file ? Message::mover_close : Message::mover_open));
        list_items(side);
    }

    void show_selection() {
        const Side* side = selected_side();
        // A null side disables these, which keeps item_hit() from dereferencing it.
        for (const int item : {MoverItem::remove, MoverItem::rename, MoverItem::replace_picture})
            HiliteControl(dialog_, item, side);
        HiliteControl(dialog_, MoverItem::copy, side && left_.file && right_.file);
        // A new file goes to the right side, so that side has to be empty.
        HiliteControl(dialog_, MoverItem::new_file, !right_.file);
        // With nothing selected, the disabled button reads as a copy to the right.
        SetIText(dialog_, MoverItem::copy,
                 GetIndString(side == &right_ ? Message::copy_to_left : Message::copy_to_right));
        invalidate_item(dialog_, MoverItem::preview);
        invalidate_item(dialog_, MoverItem::item_name);
    }

    void draw_preview(const Rect& rect) {
        RGBForeColor(Theme::field);
        PaintRect(rect);
        RGBForeColor(Theme::border);
        FrameRect(rect);
        // Back to black before the preview is drawn, or the border's colour would still be set for
        // it.
        RGBForeColor(black_pixel);
        if (selected_side() && row_.draw_preview)
            row_.draw_preview(selected_item(), selected_side()->file->map(), rect.inset(1, 1));
    }

    void item_hit(int item) {
        switch (item) {
        case MoverItem::left_list: return click_list(left_);
        case MoverItem::right_list: return click_list(right_);
        case MoverItem::left_button: return open_or_close(left_);
        case MoverItem::right_button: return open_or_close(right_);
        case MoverItem::new_file: return create_right_file();
        case MoverItem::copy: return copy_item(*selected_side(), selected_name());
        case MoverItem::remove: return delete_item(*selected_side(), selected_name());
        case MoverItem::rename: return rename_item(*selected_side(), selected_name());
        case MoverItem::replace_picture: return replace_picture(*selected_side()->file, selected_item());
        }
    }

    void click_list(Side& side) {
        side.list.track();
        // Selecting on one side clears the other, which keeps a single selection overall. A click
        // that leaves nothing selected here does not touch the other side.
        if (side.list.selection()) other(side).list.select(std::nullopt);
    }

    void open_mover_file(Side& side, const Path& path) {
        ResourceFileRef file = open_resource_file(path);
        // This test has to come before the next: an empty other side is null too, so a file that
        // failed to open would be reported as opened twice.
        if (!file) return error_alert(Message::cannot_open_library, path.filename().string());
        if (file == other(side).file) return error_alert(Message::same_file_twice);
        set_file(side, std::move(file));
    }

    void open_or_close(Side& side) {
        if (side.file) return set_file(side, nullptr);
        std::vector<OSType> types{row_.file_type};
        // Only the left side takes settings files as well: for looks it offers both types, while
        // the right side offers looks alone.
        if (&side == &left_ && (kind_ == LibraryKind::looks || kind_ == LibraryKind::sessions))
            types.push_back(FileType::settings);
        if (const auto path = ask_open_file(row_.open_prompt, types, Folder::libraries)) open_mover_file(side, *path);
    }

    void create_right_file() {
        if (const auto path = ask_new_file(row_.new_prompt, row_.file_type, Folder::libraries))
            open_mover_file(right_, *path);
    }

    // Asks only about a brush that came with the program.
    bool may_change(const Side& side, const std::string& name, AlertId question) const {
        if (!is_built_in_brush(kind_, side.file->map(), name)) return true;
        ParamText(name);
        return caution_alert_centred(question) == ok_item;
    }

    void copy_item(const Side& source, const std::string& name) {
        Side& target = other(source);
        // A copy changes only the target, so the question is about the brush of that name there,
        // not the one being copied.
        if (!may_change(target, name, AlertBox::delete_built_in_brush)) return;
        if (succeeded(copy_library_item(kind_, source.file->map(), *target.file, name))) list_items(target);
    }

    void delete_item(Side& side, const std::string& name) {
        if (!may_change(side, name, AlertBox::delete_built_in_brush)) return;
        if (succeeded(delete_library_item(kind_, *side.file, name))) list_items(side);
    }

    void rename_item(Side& side, const std::string& name) {
        const std::optional<std::string> new_name = ask_new_name(row_.rename_prompt, name);
        // The new name is asked for first, so a cancel there skips the alert. The test uses the
        // old name, the one the file still has.
        if (!new_name || !may_change(side, name, AlertBox::rename_built_in_brush)) return;
        if (succeeded(rename_library_item(kind_, *side.file, name, *new_name))) list_items(side);
    }

    // The item is taken by value, so the new picture goes into a copy and the file's map changes
    // only inside update_file. The copy's name is left alone.
    static void replace_picture(ResourceFile& file, Resource icon) {
        if (!current_doc() || !current_doc()->rect_selection_on) {
            stop_alert_centred(AlertBox::picture_needs_selection);
            return;
        }
        // Rendered before the question, since the dialog has to show it.
        Bytes picture = render_brush_icon(*current_doc());
        if (!confirm_replace_brush_picture(icon, picture)) return;
        icon.data = std::move(picture);
        succeeded(update_file(file, [&](ResourceMap& map) { map.put(icon); }));
    }

    // The order of these members matters, as they are initialised from top to bottom: row_ needs
    // kind_, dialog_ needs window_, and both sides need dialog_. They are destroyed in reverse, so
    // the lists go before the window.
    LibraryKind kind_;
    const KindRow& row_ = kinds[static_cast<size_t>(kind_)];
    OwnedWindow window_ = new_centred_dialog(Dialog::mover);
    DialogPtr dialog_ = window_.get();
    Side left_{{dialog_, MoverItem::left_list}, MoverItem::left_name, MoverItem::left_button};
    Side right_{{dialog_, MoverItem::right_list}, MoverItem::right_name, MoverItem::right_button};
};

}  // namespace

void run_library_mover(LibraryKind kind) {
    // The Mover is a temporary, so its dialog is gone before the palette is rebuilt.
    Mover(kind).run();
    if (const auto rebuild = kinds[static_cast<size_t>(kind)].rebuild_palette) rebuild();
}

}  // namespace velloro
