/*
 * Edits the preferences in a modal dialog and puts them into effect at OK. PrefsDialog works on a
 * copy of the record: tables of items fill the controls from it, hits change the copy or the
 * cursor choice, and run hands back the copy or nothing. prefs_dialog then replaces the shared
 * record, switches the swap volume, resizes the tile pool if its option changed, and saves. The
 * second dialog, for the options, writes into the same copy, so cancelling the first drops its
 * changes too.
 */
#include "app/shell/prefs_dialog.h"

#include "app/shell/swap_volume.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/popup_item.h"
#include "app/toolkit/preferences.h"
#include "base/text.h"
#include "engine/image/tile_pool.h"
#include "kit/drawing.h"
#include "kit/menus.h"
#include "resources/shell/preferences.h"

namespace velloro {
namespace {

constexpr int cursor_side = 16;
constexpr int cursor_shapes = 4;
constexpr Pixel cell_grey = 0xB0B0B0;
constexpr Pixel chosen_cell_grey = 0x606060;

// Pairs a check box with the member it sets. The constructor and run both go through this table
// and item_hit goes by the kind of item, so a new flag needs just a row here.
constexpr std::pair<int, bool PrefsRecord::*> flag_items[] = {
    {Preferences::clone_cursor, &PrefsRecord::show_clone_cursor},
    {Preferences::no_writeback, &PrefsRecord::no_background_writeback},
    {Preferences::smooth_reduced, &PrefsRecord::shrink_by_copy_bits},
    {Preferences::warn_outside, &PrefsRecord::warn_outside_selection},
};

constexpr std::pair<int, std::string PrefsRecord::*> library_items[] = {
    {Preferences::brush_library, &PrefsRecord::brush_library},
    {Preferences::paper_library, &PrefsRecord::paper_library},
    {Preferences::frisket_library, &PrefsRecord::outline_library},
};

constexpr std::pair<int, int> option_items[] = {
    {MemoryOptions::spare_1, PrefsOption::spare_1},
    {MemoryOptions::spare_2, PrefsOption::spare_2},
    {MemoryOptions::kit_flag, PrefsOption::kit_flag},
};

void options_flags_dialog(int& options) {
    const OwnedWindow window = new_centred_dialog(Dialog::memory_options);
    const DialogPtr dialog = window.get();
    const auto choose_pool = [&](int item) {
        set_radio_group(dialog, MemoryOptions::full_pool, MemoryOptions::half_pool, item);
    };
    choose_pool(options & PrefsOption::half_tile_pool ? MemoryOptions::half_pool : MemoryOptions::full_pool);
    for (const auto& [item, bit] : option_items) SetCtlValue(dialog, item, options & bit);

    const auto item_hit = [&](int item) {
        if (item_kind(dialog, item) == ItemKind::radio) return choose_pool(item);
        toggle_check_box(dialog, item);
    };
    if (!run_modal_dialog(dialog, item_hit)) return;

    // Built up from 0 out of the controls, and only after OK; a cancelled dialog leaves `options`
    // as it was.
    options = GetCtlValue(dialog, MemoryOptions::half_pool) ? PrefsOption::half_tile_pool : 0;
    for (const auto& [item, bit] : option_items) options |= GetCtlValue(dialog, item) ? bit : 0;
}

// In the middle of the rectangle.
void draw_cursor(int brush_cursor, const Rect& rect, Pixel background) {
    const CursorImage cursor = get_cursor_image(brush_cursor_id(brush_cursor));
    PixelImage image(cursor_side, cursor_side, background);
    Rect drawn;
    for (int y = 0; y < cursor_side; ++y) {
        for (int x = 0; x < cursor_side; ++x) {
            // A row is 16 bits with the leftmost pixel in the highest: x = 3 tests 0x1000. Pixels
            // outside the mask keep the background colour.
            if (!(cursor.mask[y] & 0x8000 >> x)) continue;
            image.at(x, y) = cursor.data[y] & 0x8000 >> x ? black_pixel : white_pixel;
            // Grows to the bounds of the masked pixels, so the cursor is centred by what is seen
            // of it and not by its 16 by 16 cell.
            drawn = drawn.unite(Rect::at(x, y, 1, 1));
        }
    }
    RGBForeColor(background);
    PaintRect(rect);
    CopyBits(image.pixmap(), drawn, drawn.offset(rect.centre() - drawn.centre()));
}

// The brush cursor as a size (row) and a shape (column). The number of "none" lies between the first two rows.
struct CursorChoice {
    bool none;
    int row = 0;
    int column = 0;

    explicit CursorChoice(int number) : none(number == no_brush_cursor) {
        if (none) return;
        // Numbers above "none" skip one more. With 4 shapes, 4 gives index 3, which is row 0,
        // column 3, and 6 gives index 4, which is row 1, column 0; number() turns that back into
        // 6.
        const int index = number - (number > no_brush_cursor ? 2 : 1);
        row = index / cursor_shapes;
        column = index % cursor_shapes;
    }
    int number() const { return none ? no_brush_cursor : row * cursor_shapes + column + (row > 0 ? 2 : 1); }
};

// Returns the menu's id so that it can be called in the initialiser of the popup, which needs the
// menu to exist.
MenuId build_volume_menu(const std::vector<Volume>& volumes) {
    NewMenu(Menu::volumes);
    for (const Volume& volume : volumes) AppendMenu(Menu::volumes, volume.name);
    return Menu::volumes;
}

class PrefsDialog {
public:
    PrefsDialog() {
        for (const auto& [item, flag] : flag_items) SetCtlValue(dialog_, item, record_.*flag);
        for (const auto& [item, name] : library_items) SetIText(dialog_, item, record_.*name);
        SelIText(dialog_, Preferences::brush_library);

        set_user_item(dialog_, Preferences::cursor_sample,
                      [this](const Rect& rect) { draw_cursor(cursor_.number(), rect, white_pixel); });
        for (int column = 0; column < cursor_shapes; ++column) {
            set_user_item(dialog_, Preferences::first_shape + column,
                          [this, column](const Rect& rect) { draw_shape(column, rect); });
        }
        show_cursor_choice();
    }

    std::optional<PrefsRecord> run() {
        if (!run_modal_dialog(
                dialog_, [this](int item) { item_hit(item); }, [this] { return take_names(); })) {
            return std::nullopt;
        }
        for (const auto& [item, flag] : flag_items) record_.*flag = GetCtlValue(dialog_, item);
        record_.brush_cursor = cursor_.number();
        // Without volumes there is no name to take, and the old one stays. The name is cut just as
        // find_volume cuts it, or the two would not match next time.
        if (!volumes_.empty())
            record_.swap_volume = cut_text(volumes_[volume_item_ - 1].name, PrefsRecord::max_volume_name);
        return record_;
    }

private:
    void item_hit(int item) {
        if (item == Preferences::options) {
            options_flags_dialog(record_.options);
        } else if (item == Preferences::swap_volume) {
            volume_popup_.track();
        } else if (item_kind(dialog_, item) == ItemKind::check_box) {
            toggle_check_box(dialog_, item);
        } else if (item == Preferences::cursor_on || item == Preferences::cursor_off) {
            // Row and column are left alone, so turning the cursor back on brings back the earlier
            // choice.
            cursor_.none = item == Preferences::cursor_off;
        } else if (item >= Preferences::first_size && item <= Preferences::last_size) {
            cursor_.row = item - Preferences::first_size;
        } else if (item >= Preferences::first_shape && item < Preferences::first_shape + cursor_shapes) {
            cursor_.column = item - Preferences::first_shape;
        }
        show_cursor_choice();
    }

    void show_cursor_choice() {
        set_radio_group(dialog_, Preferences::cursor_on, Preferences::cursor_off,
                        cursor_.none ? Preferences::cursor_off : Preferences::cursor_on);
        set_radio_group(dialog_, Preferences::first_size, Preferences::last_size,
                        Preferences::first_size + cursor_.row);
        // Covers the whole run of item numbers, so items numbered between these two are hidden and
        // redrawn with them.
        for (int item = Preferences::first_size; item <= Preferences::shape_label; ++item) {
            set_item_shown(dialog_, item, !cursor_.none);
            invalidate_item(dialog_, item);
        }
    }

    void draw_shape(int column, const Rect& rect) const {
        draw_cursor(column + 1, rect, cell_grey);
        if (column != cursor_.column) return;
        RGBForeColor(chosen_cell_grey);
        PenSize(2, 2);
        FrameRect(rect.inset(2, 2));
    }

    bool take_names() {
        for (const auto& [item, name] : library_items) {
            // The name enters the copy even when it is too long, but run hands the copy out only
            // after this check has passed.
            record_.*name = GetIText(dialog_, item);
            if ((record_.*name).size() <= PrefsRecord::max_library_name) continue;
            error_alert(PreferencesText::name_too_long);
            SelIText(dialog_, item);
            return false;
        }
        return true;
    }

    PrefsRecord record_ = prefs();
    CursorChoice cursor_{record_.brush_cursor};
    std::vector<Volume> volumes_ = writable_volumes();
    // Menu items count from 1 and volumes from 0. A stored name that is not found selects item 1.
    int volume_item_ = static_cast<int>(find_volume(volumes_, record_.swap_volume)) + 1;
    OwnedWindow window_ = new_centred_dialog(Dialog::preferences);
    DialogPtr dialog_ = window_.get();
    PopupItem volume_popup_{dialog_, Preferences::swap_volume, build_volume_menu(volumes_), volume_item_};
};

}  // namespace

void prefs_dialog() {
    const std::optional<PrefsRecord> record = PrefsDialog().run();
    if (!record) return;
    // Compared before the assignment below, after which both sides would be equal. The exclusive
    // or keeps the bits that differ, and the mask leaves just the pool's.
    const bool pool_changes = (record->options ^ prefs().options) & PrefsOption::half_tile_pool;
    prefs() = *record;
    use_swap_volume(prefs().swap_volume);
    if (pool_changes) {
        set_tile_pool_target(prefs().options & PrefsOption::half_tile_pool ? tile_pool_half_size()
                                                                           : tile_pool_full_size());
    }
    save_prefs();
}

}  // namespace velloro
