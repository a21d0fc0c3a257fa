#include "app/playback/sessions.h"

#include "app/brush/brush_notices.h"
#include "app/playback/player.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/file_dialogs.h"
#include "app/toolkit/item_list.h"
#include "app/toolkit/menu_state.h"
#include "base/file_types.h"
#include "engine/libraries/script_libraries.h"
#include "engine/libraries/script_stream.h"
#include "engine/libraries/update_file.h"
#include "kit/events.h"
#include "kit/menus.h"
#include "kit/session.h"
#include "resources/menus.h"
#include "resources/playback/sessions.h"

namespace velloro {
namespace {

void show_session_info(const Resource& head) {
    const SessionInfo info = read_session_info(head.data);
    const OwnedWindow dialog = new_centred_dialog(Dialog::session_info);
    SetIText(dialog.get(), SessionInfoItem::name, head.name);
    SetIText(dialog.get(), SessionInfoItem::description, info.description);
    SetIText(dialog.get(), SessionInfoItem::size, std::to_string(get_session_size(head.id)));
    if (const auto& date = info.date) {
        SetIText(dialog.get(), SessionInfoItem::date,
                 IUDateString(date->year, date->month, date->day) + "  " + IUTimeString(date->hour, date->minute));
    }
    run_modal_dialog(dialog.get());
}

// How the dialog ended. It closes when the user asks for another sessions file, and starts again with that file.
struct SessionChoice {
    std::optional<int> head_id;  // of the session to play
    bool other_file = false;
};

class SessionDialog {
public:
    // Nothing to play when the user cancels, or asks to play with no session chosen.
    SessionChoice run() {
        list_file();
        bool chosen_once = false;
        while (true) {
            // Once a session has been chosen, the buttons stay usable.
            chosen_once |= list_.selection().has_value();
            for (const int item : {Sessions::play, Sessions::remove, Sessions::info}) {
                HiliteControl(dialog_, item, chosen_once);
            }
            const int item = ModalDialog(dialog_, return_plays);
            const Resource* const session = selected();
            switch (item) {
            case Sessions::list:
                if (track_list()) return {selected() ? std::optional(selected()->id) : std::nullopt};
                break;
            case Sessions::play: return {session ? std::optional(session->id) : std::nullopt};
            case cancel_item: return {};
            case Sessions::remove:
                if (session) delete_session(session->id);
                break;
            case Sessions::info:
                if (session) show_session_info(*session);
                break;
            case Sessions::open: return {.other_file = true};
            }
        }
    }

private:
    // Even before a session has been chosen.
    static int return_plays(const EventRecord& event) {
        return event.what == EventKind::key_down && event.character == Key::enter ? Sessions::play : 0;
    }

    // True for a double click, on a name or on none. A press on no name chooses none.
    bool track_list() {
        list_.track();
        return list_.clicked_twice();
    }

    const Resource* selected() const { return list_.selection() ? list_sessions().at(*list_.selection()) : nullptr; }

    void list_file() {
        SetIText(dialog_, Sessions::file_name, script_libraries().session_library_ref->path().filename().string());
        list_.set_names(names_of(list_sessions()));
    }

    void delete_session(int id) {
        succeeded(update_file(*script_libraries().session_library_ref,
                              [&](ResourceMap& file) { remove_chain(file, session_chain, id); }));
        list_file();
    }

    OwnedWindow window_ = new_centred_dialog(Dialog::sessions);
    DialogPtr dialog_ = window_.get();
    ItemList list_{dialog_, Sessions::list};
};

void open_other_file() {
    const auto file =
        ask_open_or_new_file(Message::open_sessions, {FileType::sessions, FileType::settings}, Folder::sessions);
    if (file) succeeded(open_session_library(*file));
}

std::optional<int> choose_session() {
    while (true) {
        const SessionChoice choice = SessionDialog().run();
        if (!choice.other_file) return choice.head_id;
        open_other_file();
    }
}

void play_session(int head_id) {
    disable_all_menus();
    HiliteMenu(Menu::strokes);
    play_script(head_id, session_chain);
    // Clicks and keys that came while it played were meant for what was there before: the last click of a triple
    // click on its name would paint where it fell.
    FlushEvents();
    HiliteMenu({});
    redraw_stroke_preview();
    update_menus();
}

}  // namespace

void choose_and_play_session() {
    const std::optional<int> head_id = choose_session();
    if (head_id) play_session(*head_id);
}

void play_session_file(const Path& file) {
    if (!succeeded(open_session_library(file))) return;
    const std::vector<const Resource*> sessions = list_sessions();
    if (sessions.size() > 1) return choose_and_play_session();
    if (!sessions.empty()) play_session(sessions.front()->id);
}

}  // namespace velloro
