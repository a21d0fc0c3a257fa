/*
 * Lets menu plug-ins run by answering the messages they send to a frame window. The window's
 * function has no state of its own and passes each message to MessageHost::current, so a
 * MessageHost must live for as long as a plug-in is being called. It holds progress, cancelling
 * and four image slots; for a run, slot 1 reads the source, slot 2 reads and writes the
 * destination, and the others start out free. The plug-in's result then decides between commit and
 * roll back.
 */
#include "engine/files/plugins/menu_plugin.h"

#include <cstring>

#include "base/scoped.h"
#include "base/text.h"
#include "engine/files/plugins/image_slot.h"
#include "engine/files/plugins/plugin_edit.h"
#include "engine/image/undo.h"
#include "resources/files/plugins.h"

namespace velloro {
namespace {

constexpr int slot_count = 4;
constexpr int source_slot = 1;
constexpr int destination_slot = 2;
constexpr size_t longest_title = 255;
constexpr std::string_view scratch_file = "DUMMY.TMP";
constexpr std::string_view settings_file = "KORDANE.INI";

// The failures are negative, so they cannot be confused with slot numbers, which run from 1 to 4.
constexpr int no_free_slot = -1;
constexpr int no_memory_for_slot = -2;
constexpr int bad_slot_request = -10;

// Answers a plug-in's messages for as long as it lives. At its end, open rows are written back and all is freed.
class MessageHost {
public:
    static inline MessageHost* current = nullptr;

    explicit MessageHost(const PluginHost& host) : host_(host), folder_(host) {}

    ~MessageHost() {
        std::error_code ignored;
        // The file exists only if a slot was created, so an error here is ignored.
        std::filesystem::remove(host_.program_folder / scratch_file, ignored);
    }

    // Slots are numbered from 1. A number out of range makes at() throw, so numbers that come from
    // a plug-in are checked before this is called.
    std::optional<PluginImageSlot>& slot(intptr_t number) { return slots_.at(number - 1); }

    intptr_t handle_plugin_host_message(int message, intptr_t low, intptr_t high) {
        switch (message) {
        case velloro_begin_progress:
        case velloro_begin_plain_progress:
            // Plain progress turns cancel checks off until the plug-in allows cancelling or begins
            // the other kind.
            cancel_checks_ = message == velloro_begin_progress;
            begin_progress(reinterpret_cast<const char*>(low), high);
            return 0;
        case velloro_step_progress: return step_progress(high);
        case velloro_end_progress: progress_.reset(); return 0;
        case velloro_allow_cancel: cancel_checks_ = true; return 0;
        case velloro_get_settings_path: return copy_path(settings_file, reinterpret_cast<char*>(low));
        case velloro_create_slot: return create_slot(reinterpret_cast<const SlotCreateRequest*>(low));
        // For the remaining messages, low is a slot number. A number outside 1 to 4, or an empty
        // slot, gives 0.
        default: return low >= 1 && low <= slot_count && slot(low) ? handle_slot_message(message, low, high) : 0;
        }
    }

private:
    intptr_t handle_slot_message(int message, intptr_t number, intptr_t argument) {
        switch (message) {
        // Destroying the slot also writes back a row that is still open.
        case velloro_free_slot: slot(number).reset(); return 1;
        case velloro_describe_slot: {
            auto* descriptor = reinterpret_cast<SlotDescriptor*>(argument);
            // The path is filled in here because describe leaves it out. Success is reported by
            // returning the descriptor's own address.
            if (!descriptor || !copy_path(scratch_file, descriptor->path)) return 0;
            slot(number)->describe(*descriptor);
            return argument;
        }
        case velloro_open_rows: return slot(number)->open_rows(argument) ? number : 0;
        case velloro_close_rows: return slot(number)->close_rows();
        case velloro_next_row: return reinterpret_cast<intptr_t>(slot(number)->next_row());
        default: return 0;
        }
    }

    void begin_progress(const char* title, intptr_t total) {
        progress_.emplace(*host_.progress, Message::filtering);
        // Looks at no more than 256 characters, one over the limit, so that cut_text can still
        // tell that a title is too long.
        if (title) host_.name_progress(cut_text({title, strnlen(title, longest_title + 1)}, longest_title));
        total_ = saturate32(total);
    }

    bool step_progress(intptr_t done) {
        // Passes on one less than the plug-in's count, so a count of 1 is reported as 0. It is
        // widened to 64 bits first, as subtracting from the lowest 32-bit value would overflow.
        if (progress_) host_.progress->step(int64_t{saturate32(done)} - 1, total_);
        // Once seen, a cancel sticks: progress is not asked again, and later steps keep reporting
        // it while checks are on.
        if (cancel_checks_ && !cancelled_) cancelled_ = host_.progress->stop_requested();
        return cancel_checks_ && cancelled_;
    }

    bool copy_path(std::string_view name, char* buffer) const {
        const std::string path = host_.program_folder / name;
        // A path exactly as long as the limit is refused too, since its closing zero needs a byte.
        // The buffer must hold VELLORO_PATH_SIZE bytes.
        if (!buffer || path.size() >= VELLORO_PATH_SIZE) return false;
        std::memcpy(buffer, path.c_str(), path.size() + 1);
        return true;
    }

    intptr_t create_slot(const SlotCreateRequest* request) {
        if (!request) return 0;
        if (request->bitsPerPixel != 24 || request->width < 1 || request->height < 1) return bad_slot_request;
        const auto free = std::ranges::find_if(slots_, [](const auto& slot) { return !slot; });
        if (free == slots_.end()) return no_free_slot;
        std::optional<TiledStore> tiles = new_tiled_buffer(request->width, request->height);
        if (!tiles) return no_memory_for_slot;

        // The reading function shares ownership of the tiles, so they live until the slot is
        // freed.
        const auto store = std::make_shared<TiledStore>(std::move(*tiles));
        free->emplace(store->bounds(),
                      [store](int y, int x, std::span<Pixel> row) { read_pixel_row(*store, y, x, row); });
        // Creates the file whose path velloro_describe_slot hands out.
        replace_file(host_.program_folder / scratch_file, {});
        return free - slots_.begin() + 1;
    }

    const PluginHost& host_;
    PluginFolderScope folder_;
    ScopedValue<MessageHost*> as_current_{current, this};
    std::optional<ProgressScope> progress_;
    int total_ = 0;
    bool cancel_checks_ = false;
    bool cancelled_ = false;
    // Declared last and so destroyed first: rows written back at the end still find the other
    // members alive.
    std::array<std::optional<PluginImageSlot>, slot_count> slots_;
};

// Red goes into the first byte in memory and the fourth stays 0. On a little-endian machine, red
// 1, green 2 and blue 3 give 0x00030201.
uint32_t bytes_red_first(Pixel colour) {
    return std::bit_cast<uint32_t>(
        std::array<uint8_t, 4>{uint8_t(red_of(colour)), uint8_t(green_of(colour)), uint8_t(blue_of(colour))});
}

bool call_with_slots(VelloroMenuFunction* function, PluginEdit& edit, const PluginHost& host) {
    constexpr int run_command = 1;
    ImageDoc& doc = edit.doc();
    MessageHost messages(host);
    messages.slot(source_slot).emplace(edit.rect(), [&](int y, int x, std::span<Pixel> row) {
        read_pixel_row_preferring_undo(doc, y, x, row);
    });
    messages.slot(destination_slot)
        .emplace(
            edit.rect(), [&](int y, int x, std::span<Pixel> row) { read_pixel_row(doc.canvas, y, x, row); },
            [&](int y, int x, std::span<const Pixel> row) { edit.write_row(y, x, row); });
    // The slot numbers share one argument: 2 in the high half and 1 in the low half make 0x20001.
    // The message host is destroyed on return, so an open destination row is written before the
    // caller commits or rolls back.
    return function(&plugin_frame_window(), run_command, destination_slot << 16 | source_slot,
                    bytes_red_first(host.foreground), bytes_red_first(host.background)) != 0;
}

}  // namespace

const VelloroWindow& plugin_frame_window() {
    static const VelloroWindow frame{[](uint16_t message, intptr_t low, intptr_t high) -> intptr_t {
        return MessageHost::current ? MessageHost::current->handle_plugin_host_message(message, low, high) : 0;
    }};
    return frame;
}

std::vector<QueryMenuEntry> query_menu_plugins(VelloroQueryMenu* query, const PluginHost& host) {
    const MessageHost messages(host);
    ByteReader in(bytes_of(query(&plugin_frame_window())), ByteOrder::little);
    in.skip(sizeof VelloroMenuHead::reserved);
    std::vector<QueryMenuEntry> entries;
    // Stops early when less than a whole item remains, so a count that is too high adds no
    // entries.
    for (int left = in.u16(); left > 0 && in.remaining() >= sizeof(VelloroMenuItem); --left) {
        const bool present = in.u16() != 0;
        const std::string_view text = as_text(in.bytes(sizeof VelloroMenuItem::text));
        // Read for absent items as well, to leave the reader at the start of the next item.
        const int ordinal = in.u16();
        // The text field has a fixed size and is cut at its first zero; without one, the whole
        // field is used.
        if (present && ordinal != 0) entries.push_back({std::string(text.substr(0, text.find('\0'))), ordinal});
    }
    return entries;
}

Result<void> run_query_menu_plugin(ImageDoc& doc, VelloroMenuFunction* function, const PluginHost& host) {
    if (get_selection_extent(doc).on_floater) return Failure{};
    Result<PluginEdit> edit = PluginEdit::begin(doc, *host.progress);
    if (!edit) return edit.failure();
    if (!call_with_slots(function, *edit, host)) {
        edit->roll_back();
        return Failure{};
    }
    edit->commit(true);
    return {};
}

}  // namespace velloro
