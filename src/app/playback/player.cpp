#include "app/playback/player.h"

#include "app/document/documents.h"
#include "app/document/edit_commands.h"
#include "app/playback/playback.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/window_events.h"
#include "base/scoped.h"
#include "engine/image/selection.h"
#include "engine/image/undo.h"
#include "engine/libraries/script_libraries.h"
#include "kit/session.h"
#include "resources/playback/sessions.h"

namespace velloro {
namespace {

constexpr size_t deepest_nesting = 64;

// The head ids of those that are playing, the outermost first.
std::vector<int> playing_sessions;

int conditions_met() {
    int met = clipboard_image() ? Needs::clipboard : Needs::nothing;
    const ImageDoc* doc = current_doc();
    if (!doc) return met;

    const std::optional<SelectionExtent> extent = peek_selection_extent(*doc);
    met |= extent ? Needs::selection : Needs::document;
    if (extent && extent->on_floater) met |= Needs::floater;
    if (extent && !extent->rectangular) met |= Needs::outlines;
    if (undo_state().armed) met |= Needs::undo;
    if (doc->wet_holds_paint) met |= Needs::wet_paint;
    return met;
}

// Of a run of colours, or of outlines, only the last is worth carrying out.
bool is_superseded(const ScriptRecord& record, ScriptStream rest) {
    if (record.kind != ScriptKind::colour && record.kind != ScriptKind::outlines) return false;
    const std::optional<ScriptRecordHeader> next = rest.read_header();
    return next && next->kind == record.kind && (record.kind == ScriptKind::outlines || next->param == record.param);
}

// Anything else may take the picture, the brush or the undo from under an open stroke. Another method may paint
// on the other layer, for which no undo is armed.
bool continues_stroke(const ScriptRecord& record) {
    using enum ScriptKind;
    switch (record.kind) {
    case stroke_point:
    case stroke_points:
    case end_stroke:
    case colour:
    case slider: return true;
    case setting: return ScriptSetting{record.param} != ScriptSetting::method;
    default: return false;
    }
}

// Between records only the picture is brought up to date: a palette drawn then would take from the random numbers
// that the brushes use, and the picture would depend on which palettes are open.
void update_document_window() {
    const WindowPtr window = current_doc_window();
    if (window && is_window_visible(window) && !update_region(window).empty()) force_window_update(window);
}

// False when there is nothing more to read.
bool play_next_record(Playback& playback, ScriptStream& stream) {
    const std::optional<ScriptRecordHeader> header = stream.read_header();
    if (!header) return false;
    if (!header->known()) return stream.skip_record_payload(*header);

    const RecordKind& kind = record_kind(header->kind);
    if (const int missing = kind.needs & ~conditions_met()) {
        if (missing & Needs::document) {
            playback.stopped = true;
            error_alert(Message::script_needs_picture);
        }
        return stream.skip_record_payload(*header);
    }
    std::optional<ScriptRecord> record = stream.read_record(*header);
    if (!record) return false;
    if (!kind.play || is_superseded(*record, stream)) return true;

    if (!continues_stroke(*record)) {
        finish_open_stroke(playback);
        if (playback.stopped) return false;  // Stop, answered as the stroke ended
    }
    const PortScope port(current_doc_window());
    kind.play(playback, *record);
    return true;
}

bool play_records(ByteSpan script, const ChainTypes& chain) {
    Playback playback{.chain = chain};
    ScriptStream stream(script);
    update_pending_windows();
    do {
        update_document_window();
        playback.stopped |= check_user_abort();
    } while (!playback.stopped && play_next_record(playback, stream));
    finish_open_stroke(playback);
    // A session that played this one stops at its next check, as it would for Command-period.
    if (playback.stopped) set_user_abort();

    if (stream.damaged()) error_alert(PlaybackText::damaged);
    return !playback.stopped && !stream.damaged();
}

}  // namespace

ImageDoc& Playback::doc() const { return *current_doc(); }

bool play_script(int head_id, const ChainTypes& chain) {
    // A copy: the records may change the file that it comes from.
    const std::optional<Bytes> script = read_chain(script_libraries().file_of(chain), chain, head_id);
    if (!script) {
        SysBeep();
        return false;
    }
    const ScopedValue playing(run_state().playing_script, true);
    const ScopedValue nesting(playing_sessions);
    clear_user_abort();
    if (chain == session_chain) playing_sessions.push_back(head_id);
    return play_records(*script, chain);
}

void play_nested_session(Playback& playback, ScriptRecord& record) {
    const Resource* head = script_libraries().file_of(session_chain).find_named(session_chain.head, record.texts[0]);
    if (!head) return;
    if (std::count(playing_sessions.begin(), playing_sessions.end(), head->id) > 0 ||
        playing_sessions.size() >= deepest_nesting) {
        error_alert(PlaybackText::plays_itself, head->name);
        playback.stopped = true;
        return;
    }
    // One that cannot be read is passed over. One that stopped, by Command-period or at a record that could not be
    // carried out, has set the user's abort, which stops this one at its next check.
    play_script(head->id, session_chain);
}

}  // namespace velloro
