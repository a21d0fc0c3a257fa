/*
 * Runs the dialog for a new picture and opens the picture it describes. The dialog starts from the
 * record in the preferences file, or from the current settings if no usable record is there. After
 * each item hit the fields are read back into one struct, from which the memory figure, the OK
 * button and the final check are worked out. After OK the values are stored, rounded to whole
 * pixels in the shared settings and passed on to create the document.
 */
#include "app/shell/new_document_dialog.h"

#include "app/document/documents.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/number_fields.h"
#include "app/toolkit/popup_item.h"
#include "app/toolkit/preferences.h"
#include "kit/menus.h"
#include "resources/common.h"
#include "resources/menus.h"
#include "resources/shell/new_document.h"

namespace velloro {
namespace {

constexpr OSType defaults_type = os_type("NEWP");
constexpr double least_in_field = 0.2;
constexpr double most_in_field = 10000;
constexpr int largest_side = 32767;

// The dialog's values: lengths in their units, the resolution in pixels an inch.
struct NewDocumentDefaults {
    double width;
    double height;
    int width_unit;
    int height_unit;
    double resolution;
    int resolution_unit;
    Pixel paper_colour;

    // With the width in inches, 8 at a resolution of 300 makes 2400. The result is not rounded, so
    // a caller that needs a whole side rounds it itself.
    double pixels_across() const { return units_to_pixels(width, width_unit, resolution); }
    double pixels_down() const { return units_to_pixels(height, height_unit, resolution); }
};

NewDocumentDefaults defaults_from(const NewDocumentSettings& settings) {
    return {units_from_pixels(settings.width, settings.width_unit, settings.resolution),
            units_from_pixels(settings.height, settings.height_unit, settings.resolution),
            settings.width_unit,
            settings.height_unit,
            settings.resolution,
            settings.resolution_unit,
            settings.paper_colour};
}

NewDocumentDefaults load_defaults() {
    const NewDocumentDefaults built_in = defaults_from(new_document_settings());
    const Resource* record = prefs_file()->map().find(defaults_type, 0);
    if (!record) return built_in;

    ByteReader reader(record->data, memory_order);
    // Braces evaluate these reads from top to bottom, and they must follow the writes in
    // store_defaults field by field: 4 + 4 + 2 + 2 + 4 + 2 + 4 = 22 bytes.
    const NewDocumentDefaults stored{fixed_to_real(reader.i32()),
                                     fixed_to_real(reader.i32()),
                                     reader.i16(),
                                     reader.i16(),
                                     fixed_to_real(reader.i32()),
                                     reader.i16(),
                                     reader.u32() & colour_bits};
    // Menu items count from 1, so a unit of 0 or one past the menu's last item is refused.
    const auto is_item = [](int item, MenuId menu) { return item >= 1 && item <= CountMItems(menu); };
    // One bad value rejects the whole record, since a width means nothing without its unit and
    // resolution. A record that ends too early is caught by reader.ok().
    const bool sound = reader.ok() && stored.width > 0 && stored.height > 0 && stored.resolution > 0 &&
                       is_item(stored.width_unit, Menu::width_unit) && is_item(stored.height_unit, Menu::height_unit) &&
                       is_item(stored.resolution_unit, Menu::resolution_unit);
    return sound ? stored : built_in;
}

void store_defaults(const NewDocumentDefaults& values) {
    ByteWriter writer(memory_order);
    writer.u32(real_to_fixed(values.width));
    writer.u32(real_to_fixed(values.height));
    writer.u16(values.width_unit);
    writer.u16(values.height_unit);
    writer.u32(real_to_fixed(values.resolution));
    writer.u16(values.resolution_unit);
    writer.u32(values.paper_colour);
    update_prefs_file([&](ResourceMap& file) { file.put({.type = defaults_type, .data = writer.take()}); });
}

// Lives for one showing of the dialog. The popups are given the unit members of values_, and the
// swatch's callback captures `this`, so the object has to stay in place while the window exists.
class NewDocumentDialog {
public:
    NewDocumentDialog() {
        write_dialog_number(dialog_, NewDocument::width, values_.width, values_.width_unit);
        write_dialog_number(dialog_, NewDocument::height, values_.height, values_.height_unit);
        write_dialog_real1(dialog_, NewDocument::resolution,
                           resolution_in_unit(values_.resolution, values_.resolution_unit));
        set_user_item(dialog_, NewDocument::swatch,
                      [this](const Rect& rect) { draw_swatch(rect, values_.paper_colour); });
        show_size();
    }

    std::optional<NewDocumentDefaults> run() {
        if (!run_modal_dialog(
                dialog_, [this](int item) { item_hit(item); }, [this] { return fields_are_sound(); })) {
            return std::nullopt;
        }
        return values_;
    }

private:
    void item_hit(int item) {
        switch (item) {
        case NewDocument::width_unit: change_unit(width_popup_, NewDocument::width, values_.width_unit); break;
        case NewDocument::height_unit: change_unit(height_popup_, NewDocument::height, values_.height_unit); break;
        case NewDocument::resolution_unit: resolution_popup_.track(); break;
        case NewDocument::choose_colour: choose_colour(); break;
        }
        show_size();
    }

    void change_unit(PopupItem& popup, int field, const int& unit) {
        // Tracking the popup changes the value behind `unit`, so the old one is copied first; the
        // conversion needs both. Going from inches to pixels at 300 turns 2 into 600.
        const int old_unit = unit;
        if (popup.track()) convert_dialog_number(dialog_, field, old_unit, unit, values_.resolution);
    }

    void choose_colour() {
        const auto colour = GetColor(GetIndString(Message::choose_colour), values_.paper_colour);
        values_.paper_colour = colour.value_or(values_.paper_colour);
        invalidate_item(dialog_, NewDocument::swatch);
    }

    // Takes in the fields, and shows the memory that such a picture needs.
    void show_size() {
        values_.width = read_dialog_double(dialog_, NewDocument::width);
        values_.height = read_dialog_double(dialog_, NewDocument::height);
        values_.resolution =
            resolution_per_inch(read_dialog_double(dialog_, NewDocument::resolution), values_.resolution_unit);

        // Decided on the unrounded sizes. A width of 10000 inches at 300 would be 3,000,000
        // pixels: OK is turned off and no memory figure is worked out.
        const bool fits = values_.pixels_across() <= largest_side && values_.pixels_down() <= largest_side;
        HiliteControl(dialog_, ok_item, fits);
        // Emptied first, so that a size that does not fit leaves no old figure on show.
        SetIText(dialog_, NewDocument::memory, "");
        SetIText(dialog_, NewDocument::memory_unit, "");
        if (!fits) return;

        const PictureMemory memory =
            picture_memory(round_to_int(values_.pixels_across()), round_to_int(values_.pixels_down()));
        SetIText(dialog_, NewDocument::memory, memory.amount);
        SetIText(dialog_, NewDocument::memory_unit, memory.unit);
    }

    bool fields_are_sound() {
        for (const int field : {NewDocument::width, NewDocument::height, NewDocument::resolution}) {
            if (!read_dialog_real(dialog_, field, least_in_field, most_in_field)) return false;
        }
        // A number can pass the field limits and still make no usable side: 0.2 pixels is allowed
        // above but rounds to 0 here.
        for (const double side : {values_.pixels_across(), values_.pixels_down()}) {
            if (round_to_int(side) >= 1 && round_to_int(side) <= largest_side) continue;
            error_alert(Message::out_of_range, GetIndString(NewDocumentText::side_range));
            return false;
        }
        return true;
    }

    // The order of these members matters, as they are initialised from top to bottom: the popups
    // need dialog_ and the units in values_, and the constructor's body needs them all.
    NewDocumentDefaults values_ = load_defaults();
    OwnedWindow window_ = new_centred_dialog(Dialog::new_document);
    DialogPtr dialog_ = window_.get();
    PopupItem width_popup_{dialog_, NewDocument::width_unit, Menu::width_unit, values_.width_unit};
    PopupItem height_popup_{dialog_, NewDocument::height_unit, Menu::height_unit, values_.height_unit};
    PopupItem resolution_popup_{dialog_, NewDocument::resolution_unit, Menu::resolution_unit, values_.resolution_unit};
};

}  // namespace

void new_document_command() {
    const std::optional<NewDocumentDefaults> values = NewDocumentDialog().run();
    if (!values) return;
    store_defaults(*values);

    NewDocumentSettings& settings = new_document_settings();
    // The sides become whole pixels here; fields_are_sound has already held them to 1 to 32767.
    settings = {round_to_int(values->pixels_across()),
                round_to_int(values->pixels_down()),
                values->resolution,
                values->width_unit,
                values->height_unit,
                values->resolution_unit,
                values->paper_colour};
    create_new_document(settings.width, settings.height, settings.resolution, settings.width_unit, settings.height_unit,
                        settings.resolution_unit, settings.paper_colour);
}

}  // namespace velloro
