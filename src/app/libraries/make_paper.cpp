/*
 * Makes papers in two ways, from a rectangular selection of the current picture or from a computed
 * halftone cell. Each command runs its dialog, which returns a name or nothing, and only with a
 * name builds the tile and hands it to save_made_paper. The dialogs work on local copies and write
 * the settings back when a name was given, so cancelling leaves the last confirmed values for the
 * next time.
 */
#include "app/libraries/make_paper.h"

#include "app/document/documents.h"
#include "app/libraries/paper_commands.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/name_prompt.h"
#include "app/toolkit/popup_item.h"
#include "app/toolkit/progress_dialog.h"
#include "app/toolkit/slider.h"
#include "engine/image/selection.h"
#include "engine/libraries/halftone.h"
#include "engine/libraries/paper_capture.h"
#include "engine/libraries/paper_record.h"
#include "kit/drawing.h"
#include "resources/common.h"
#include "resources/materials/make_paper.h"

namespace velloro {
namespace {

constexpr std::string_view widest_value = "100.00";
constexpr int label_width = 60;  // so that the bars line up with the name field

int capture_band = 16;
HalftoneSettings halftone_settings;

SliderRecord pixels_slider(int item, TextId label, int least, Fixed& value) {
    return {item, label, to_fixed(least), to_fixed(100), &value, fixed_one, format_fixed_with_decimals(2)};
}

// Each dialog gives the paper's name, or nothing when cancelled.

std::optional<std::string> run_capture_paper_dialog(int& band) {
    const OwnedWindow dialog = new_centred_dialog(Dialog::capture_paper);
    Fixed width = to_fixed(band);
    SliderGroup sliders(dialog.get(), {pixels_slider(CapturePaper::band, Label::capture_band, 0, width)}, widest_value,
                        label_width);
    const std::optional<std::string> name =
        run_name_dialog(dialog.get(), GetIndString(Message::untitled), [&](int item) { sliders.track(item); });
    if (name) band = fixed_round(width);
    return name;
}

void draw_halftone_sample(const HalftoneSettings& settings, const Rect& rect) {
    FrameRect(rect);
    const Rect inside = rect.inset(1, 1);
    // Without a tile the sample shows just its frame.
    if (const std::optional<GrainTile> tile = build_halftone_cell(settings)) {
        CopyBits(tile_grain(*tile, inside.width(), inside.height()).pixmap(), inside);
    }
}

std::optional<std::string> run_halftone_dialog(HalftoneSettings& settings) {
    // Angles are Fixed radians: 205888 / 65536 is about 3.1416, half a turn, and 1143 / 65536
    // about 0.0174, one degree.
    constexpr Fixed largest_angle = 205888, degree = 1143;
    const OwnedWindow owned = new_centred_dialog(Dialog::halftone);
    const DialogPtr dialog = owned.get();
    Fixed size = real_to_fixed(settings.size), angle = real_to_fixed(settings.angle);
    int type = static_cast<int>(settings.type);
    // Reads the locals anew at each call, as the controls change them, so the sample and the
    // settings kept at the end match what the dialog shows.
    const auto chosen = [&] {
        return HalftoneSettings{static_cast<float>(fixed_to_real(size)), static_cast<float>(fixed_to_real(angle)),
                                static_cast<SpotType>(type)};
    };

    SliderGroup sliders(
        dialog,
        {pixels_slider(Halftone::size, Label::halftone_size, 1, size),
         {Halftone::angle, Label::halftone_angle, 0, largest_angle, &angle, degree, format_angle_degrees}},
        widest_value, label_width);
    PopupItem spot(dialog, Halftone::spot, Menu::spot_types, type);
    set_user_item(dialog, Halftone::sample, [&](const Rect& rect) { draw_halftone_sample(chosen(), rect); });

    const std::optional<std::string> name = run_name_dialog(dialog, GetIndString(Message::untitled), [&](int item) {
        // A slider's hit ends the test; otherwise the popup is tracked only for its own item, so
        // that a hit on something else leaves the sample alone.
        if (sliders.track(item) || (item == spot.item() && spot.track())) invalidate_item(dialog, Halftone::sample);
    });
    if (name) settings = chosen();
    return name;
}

void save_made_paper(const std::optional<GrainTile>& tile, const std::string& name) {
    tile ? save_paper(*tile, name) : error_alert(Message::out_of_memory);
}

}  // namespace

void capture_paper_command() {
    ImageDoc& doc = *current_doc();
    const SelectionExtent extent = get_selection_extent(doc);
    // The rectangle is first cut to the picture, so a selection wholly outside it counts as empty.
    // A current document is a precondition.
    const Rect area = doc.selection_rect.intersect(doc.bounds());
    if (!extent.rectangular || extent.on_floater || area.empty()) return error_alert(MakePaperText::needs_rectangle);
    if (const std::optional<std::string> name = run_capture_paper_dialog(capture_band)) {
        show_wait_cursor();
        // capture_band already holds the new value, as the dialog takes it by reference.
        save_made_paper(make_grain_from_area(doc, area, capture_band), *name);
    }
}

void halftone_paper_command() {
    if (const std::optional<std::string> name = run_halftone_dialog(halftone_settings)) {
        show_wait_cursor();
        save_made_paper(build_halftone_cell(halftone_settings), *name);
    }
}

}  // namespace velloro
