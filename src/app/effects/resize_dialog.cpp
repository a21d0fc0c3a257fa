// File > Resize. The two sides keep their proportion; either the pixels or the printed size and the resolution give
// way.
#include <cmath>

#include "app/document/documents.h"
#include "app/document/selection_commands.h"
#include "app/document/tools.h"
#include "app/document/view_commands.h"
#include "app/effects/effect_commands.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/number_fields.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/units.h"
#include "engine/effects/resize.h"
#include "engine/image/undo.h"
#include "resources/common.h"
#include "resources/effects/resize.h"
#include "resources/menus.h"

namespace velloro {
namespace {

namespace Item = ResizeItem;

constexpr double smallest_typed = 0.2;
constexpr double largest_typed = 10000;
constexpr double least_change = 0.01;  // of the size, that is worth resampling for

std::string unit_name(int index) { return GetIndString({UnitName::pixels.list, index}); }

// Holds the size and resolution while the dialog is up. width_ and height_ keep the picture's
// present pixels and the chosen unit, and the typed sizes stay in the fields, from which
// typed_pixels reads them afresh. resolution_ is kept per inch whatever resolution_unit_ says,
// since every conversion here goes through it.
class ResizeDialog {
public:
    explicit ResizeDialog(ImageDoc& doc)
        : doc_(doc),
          width_{Item::width, Item::width_unit, doc.width, doc.width_unit},
          height_{Item::height, Item::height_unit, doc.height, doc.height_unit},
          resolution_unit_(doc.resolution_unit) {
        ROZ_BuildComboBox(dialog_, Item::width_unit, Menu::resize_width_unit, width_.unit);
        ROZ_BuildComboBox(dialog_, Item::height_unit, Menu::resize_height_unit, height_.unit);
        ROZ_BuildComboBox(dialog_, Item::resolution_unit, Menu::resolution_unit, resolution_unit_);
        SetCtlValue(dialog_, Item::keep_file_size, true);
        // The check box is set before this because show_memory reads it. The loop below then
        // copies the fields just filled into the "old" column, so both columns start with the same
        // text.
        show_start_values();
        for (const auto& [from, to] : {std::pair(Item::width, Item::old_width),
                                       {Item::height, Item::old_height},
                                       {Item::resolution, Item::old_resolution},
                                       {Item::new_memory, Item::old_memory}}) {
            SetIText(dialog_, to, GetIText(dialog_, from));
        }
        SetIText(dialog_, Item::old_width_unit, unit_name(width_.unit));
        SetIText(dialog_, Item::old_height_unit, unit_name(height_.unit));
        // resolution_unit_ counts from 1, hence the - 1: unit 1 gives the per_inch string itself
        // and unit 2 the string after it.
        SetIText(dialog_, Item::old_resolution_unit, unit_name(UnitName::per_inch.item - 1 + resolution_unit_));
    }

    struct Choice {
        double factor;
        float resolution;
    };

    // OK also stores the units in the document.
    std::optional<Choice> run() {
        if (!run_modal_dialog(
                dialog_, [this](int item) { item_hit(item); }, [this] { return accept(); }))
            return {};
        // Percent is relative to the picture as it is now, so it is not stored and the document
        // keeps the unit it had.
        if (width_.unit != Unit::percent) doc_.width_unit = width_.unit;
        if (height_.unit != Unit::percent) doc_.height_unit = height_.unit;
        doc_.resolution_unit = resolution_unit_;
        return Choice{factor(), static_cast<float>(resolution_)};
    }

private:
    struct Side {
        int item;
        int unit_item;
        int pixels;  // as the picture is now
        int unit;
    };

    bool keep_file_size() const { return GetCtlValue(dialog_, Item::keep_file_size); }

    // An empty field stands for the value that the dialog began with.
    double typed_pixels(const Side& side) const {
        const double typed = read_dialog_double(dialog_, side.item);
        const double value =
            typed > 0 ? typed : units_from_pixels(side.pixels, side.unit, doc_.resolution, side.pixels);
        return units_to_pixels(value, side.unit, resolution_, side.pixels);
    }

    // One factor serves both sides: the square root of the ratio of areas, which evens out the
    // rounding in the two fields. An 800 by 600 picture typed as 400 by 300 gives the root of
    // 120000 / 480000, or 0.5. With the file size kept the factor is exactly 1, whatever the
    // fields hold.
    double factor() const {
        if (keep_file_size()) return 1;
        return std::sqrt(typed_pixels(width_) * typed_pixels(height_) /
                         (static_cast<double>(doc_.width) * doc_.height));
    }

    // Takes pixels and writes them in the side's unit at resolution_, so resolution_ has to be up
    // to date before the call.
    void show_side(const Side& side, double pixels) {
        write_dialog_number(dialog_, side.item, units_from_pixels(pixels, side.unit, resolution_, side.pixels),
                            side.unit);
    }

    void show_resolution() {
        write_dialog_real1(dialog_, Item::resolution, resolution_in_unit(resolution_, resolution_unit_));
    }

    void show_memory() {
        const auto pixels = [&](const Side& side) {
            return keep_file_size() ? side.pixels : round_to_int(typed_pixels(side));
        };
        const PictureMemory memory = picture_memory(pixels(width_), pixels(height_));
        SetIText(dialog_, Item::new_memory, memory.amount + " " + memory.unit);
    }

    // Puts the fields back to the document's own values. resolution_ comes first because show_side
    // converts with it.
    void show_start_values() {
        resolution_ = doc_.resolution;
        show_side(width_, width_.pixels);
        show_side(height_, height_.pixels);
        show_resolution();
        show_memory();
        SelIText(dialog_, Item::width);
    }

    // Carries a typed side over to the other side or to the resolution. With the file size kept
    // the pixels cannot give way, so the resolution does: 720 pixels at 72 an inch are 10 inches,
    // and typing 5 gives a scale of 0.5 and a resolution of 144.
    void side_typed(const Side& side, const Side& other) {
        const double scale = typed_pixels(side) / side.pixels;
        // A percentage other than 100 asks for new pixels, so it switches off keeping the file
        // size. The scale is compared to four decimals, so that a rounding error at 100 per cent
        // does not count.
        if (side.unit == Unit::percent && round_to_int(scale * 10000) != 10000)
            SetCtlValue(dialog_, Item::keep_file_size, false);
        if (!keep_file_size() || other.unit != Unit::pixels) show_side(other, other.pixels * scale);
        // A scale of 0, or one so extreme that the quotient is no normal float, leaves resolution_
        // alone. This matters because run() hands the resolution on as a float.
        if (keep_file_size() && side.unit != Unit::pixels && std::isnormal(static_cast<float>(resolution_ / scale))) {
            resolution_ /= scale;
            show_resolution();
            show_side(other, other.pixels);
        }
    }

    void unit_chosen(Side& side) {
        // The pixels are worked out before the exchange, because typed_pixels reads the field in
        // side.unit and the text still belongs to the old unit.
        const double pixels = keep_file_size() ? side.pixels : typed_pixels(side);
        const int old_unit = std::exchange(side.unit, ROZ_GetComboBoxSelect(dialog_, side.unit_item));
        if (side.unit != old_unit) show_side(side, pixels);
    }

    void read_resolution() {
        const double typed = read_dialog_double(dialog_, Item::resolution);
        // A field that is empty or not above 0 falls back to the document's resolution. The cap
        // applies to the number as typed, before it is converted to a value per inch.
        resolution_ =
            typed > 0 ? resolution_per_inch(std::min(typed, largest_typed), resolution_unit_) : doc_.resolution;
    }

    void item_hit(int item) {
        switch (item) {
        case Item::width: side_typed(width_, height_); break;
        case Item::height: side_typed(height_, width_); break;
        case Item::width_unit: unit_chosen(width_); break;
        case Item::height_unit: unit_chosen(height_); break;
        case Item::resolution:
            read_resolution();
            // With the file size kept, a new resolution alters the printed size, so the sides in
            // other units are rewritten. Otherwise the typed sizes stand and the pixels follow: 10
            // inches go from 720 to 1440 pixels when 72 becomes 144.
            for (const Side& side : {width_, height_}) {
                if (keep_file_size() && side.unit != Unit::pixels) show_side(side, side.pixels);
            }
            break;
        case Item::resolution_unit:
            // This changes the way the resolution is written, while resolution_ itself stays the
            // same.
            resolution_unit_ = ROZ_GetComboBoxSelect(dialog_, item);
            show_resolution();
            break;
        case Item::keep_file_size:
            if (toggle_check_box(dialog_, item)) show_start_values();
            break;
        }
        show_memory();
    }

    bool accept() {
        // The limits apply to the numbers as typed, whatever their unit. The first field that
        // fails keeps the dialog open.
        for (const int item : {Item::width, Item::height, Item::resolution}) {
            if (!read_dialog_real(dialog_, item, smallest_typed, largest_typed)) return false;
        }
        // Reads the field again before factor() is called, since sizes in printed units turn into
        // pixels through resolution_.
        read_resolution();
        if (can_resize(doc_, factor())) return true;
        error_alert(Message::resize_impossible);
        return false;
    }

    ImageDoc& doc_;
    OwnedWindow window_ = new_centred_dialog(Dialog::resize);
    // Must stay below window_: members are initialised in the order of declaration, and the
    // constructor's body already uses dialog_.
    DialogPtr dialog_ = window_.get();
    Side width_;
    Side height_;
    int resolution_unit_;
    double resolution_ = 0;  // pixels an inch
};

}  // namespace

void run_resize_dialog() {
    ImageDoc* const doc = current_doc();
    if (!doc) return;
    // The dialog object lives for this statement alone, so its OwnedWindow is gone before the
    // progress dialog is wanted.
    const auto choice = ResizeDialog(*doc).run();
    if (!choice) return;

    // A factor of 0.995 is too close to 1 to resample for, but the resolution below is still taken
    // over.
    if (std::abs(choice->factor - 1) >= least_change) {
        end_tool_mode();
        drop_selection(*doc);
        // On failure the function ends here, so the document keeps its old resolution.
        if (!succeeded(image_resize(*doc, choice->factor, progress_dialog()))) return;
        fit_window_to_document(*doc, true);
    }
    // The new resolution is stored in any case, but the document is marked as changed and undo is
    // cleared just when the value differs.
    if (std::exchange(doc->resolution, choice->resolution) != choice->resolution) {
        doc->changed = true;
        clear_undo();
    }
    update_menus();
}

}  // namespace velloro
