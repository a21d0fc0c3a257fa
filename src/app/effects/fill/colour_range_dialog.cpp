/*
 * Runs a modal dialog in which presses on the picture sample colours and three double sliders
 * adjust the hue, saturation and lightness range. Once there is a sample, a press on the picture
 * or a slider drag ends by finding the matching pixels again and showing them through the
 * document's mask. The sliders point straight into the range that colour_range() returns, so
 * samples and sliders edit the same numbers. On OK the mask is traced into outlines before it is
 * cleared; on Cancel it is only cleared.
 */
#include "app/effects/fill/colour_range_dialog.h"

#include "app/document/documents.h"
#include "app/document/mask_modes.h"
#include "app/document/redraw.h"
#include "app/document/selection_commands.h"
#include "app/document/tools.h"
#include "app/effects/fill/double_slider.h"
#include "app/effects/fill/flood_notice.h"
#include "app/outlines/outline_commands.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/progress_dialog.h"
#include "base/scoped.h"
#include "engine/effects/fill/colour_range.h"
#include "engine/effects/fill/flood.h"
#include "engine/image/mask.h"
#include "engine/image/mask_tracer.h"
#include "engine/view/view_mapping.h"
#include "kit/cursors.h"
#include "kit/session.h"
#include "resources/document/cursors.h"
#include "resources/fill/colour_range.h"

namespace velloro {
namespace {

namespace Item = ColourRangeItem;

void clear_preview(ImageDoc& doc) { inval_doc_rect(doc, clear_rendered_mask(doc)); }

void end_preview(ImageDoc& doc) {
    clear_preview(doc);
    set_mask_display_mode(MaskDisplayMode::off);
    set_mask_paint_mode(MaskPaintMode::off);
}

// While it is up, the document's mask holds the pixels that would be selected.
class ColourRangeDialog {
public:
    explicit ColourRangeDialog(ImageDoc& doc) : doc_(doc) {}

    // True for OK.
    bool run() {
        // Presses on the picture go to press(), which returns false for those outside it, so that
        // the dialog's own items still get theirs.
        const DialogHooks hooks{.idle = [this](const EventRecord& event) { adjust_cursor(event.where); },
                                .press = [this](const EventRecord& event, WindowPtr) { return press(event); }};
        while (true) {
            const int item = handle_modal_dialog_events(dialog_.get(), hooks);
            if (item == ok_item || item == cancel_item) return item == ok_item;
            for (DoubleSlider& slider : sliders_) {
                if (slider.item() != item) continue;
                slider.track(GetMouse());
                // Before the first sample there is no seed, and find_pixels() would have nothing
                // to start from.
                if (seed_) show_preview();
            }
        }
    }

    bool sampled() const { return seed_.has_value(); }

private:
    bool over_picture(Point global) const {
        // FindWindow gives the frontmost window at the point, so a part of the picture covered by
        // the dialog does not count.
        const WindowHit hit = FindWindow(global);
        if (hit.window != window_of(doc_) || hit.part != WindowPart::content) return false;
        const PortScope port(hit.window);
        return doc_content_rect(doc_).contains(GlobalToLocal(global));
    }

    void adjust_cursor(Point global) const {
        if (over_picture(global)) return SetCursor(Cursor::dropper);
        const PortScope port(dialog_.get());
        const Point local = GlobalToLocal(global);
        for (const DoubleSlider& slider : sliders_) {
            if (item_rect(dialog_.get(), slider.item()).contains(local)) return SetCursor(slider.cursor_at(local));
        }
        InitCursor();
    }

    Point pixel_at(Point local) const {
        const Point point = point_window_to_doc(doc_, local);
        // A drag may leave the picture, so the point is held to its edge: in a picture 100 wide,
        // column 120 becomes 99. Point takes the row first.
        return {std::clamp(point.v, 0, doc_.height - 1), std::clamp(point.h, 0, doc_.width - 1)};
    }

    // The hue range and the sliders follow the samples only once the mouse moves.
    bool press(const EventRecord& event) {
        if (!over_picture(event.where)) return false;
        const PortScope port(window_of(doc_));
        Point pixel = pixel_at(GlobalToLocal(event.where));
        clear_preview(doc_);
        // Redraws at once, so that the old tint is gone during the drag; the loop below handles no
        // update events.
        update_doc_window(doc_);
        // Shift adds to the range but keeps the first seed, so a flood still starts there. Without
        // a seed, shift begins a new range like a plain press.
        if (event.modifiers.shift && seed_) {
            add_colour_range_sample(get_image_pixel(doc_, pixel.h, pixel.v));
        } else {
            seed_ = pixel;
            reset_colour_range(get_image_pixel(doc_, pixel.h, pixel.v));
        }
        add_colour_range_neighbours(doc_, pixel);
        for (bool down = true; down;) {
            // The button is read before the position, so the place of release is still sampled in
            // the last pass.
            down = StillDown();
            const Point now = pixel_at(GetMouse());
            if (std::exchange(pixel, now) == now) continue;
            add_colour_range_samples(doc_, now);
            find_hue_gap();
            for (DoubleSlider& slider : sliders_) slider.sync();
        }
        show_preview();
        return true;
    }

    Result<Flood> find_pixels() const {
        build_colour_range_tables();
        // With a marquee its rectangle is searched and the seed plays no part; otherwise the flood
        // starts at the seed, which must be set.
        if (has_marquee(doc_)) return mark_colour_range_pixels(doc_, doc_.selection_rect);
        FloodNotice notice;
        return flood_fill_from_point(doc_, *seed_, notice);
    }

    void show_preview() {
        show_wait_cursor();
        clear_preview(doc_);
        const Result<Flood> flood = find_pixels();
        // On failure the old preview is already cleared and no new one is shown.
        if (!succeeded(flood)) return;
        // An overflow only beeps; what the flood did find is still shown.
        if (flood->overflow) SysBeep();
        mask_flooded_pixels(doc_, *flood);
        set_mask_display_mode(MaskDisplayMode::tint);
        set_mask_paint_mode(MaskPaintMode::outside);  // which puts the tint on what is selected
        inval_doc_rect(doc_, flood->bounds);
    }

    ImageDoc& doc_;
    std::optional<Point> seed_;
    ColourRange& range_ = colour_range();
    // Stands before the label width and the sliders because their initialisers use the window, and
    // members are built in the order of declaration.
    OwnedWindow dialog_ = new_centred_dialog(Dialog::colour_range);
    const int label_width_ = measure_range_label_width(
        dialog_.get(), {Label::range_hue, Label::range_saturation, Label::range_lightness});
    DoubleSlider sliders_[3] = {
        {dialog_.get(),
         Item::hue,
         Label::range_hue,
         label_width_,
         Picture::hue_track,
         {&range_.hue_low, &range_.hue_high, &range_.hue_wraps}},
        {dialog_.get(),
         Item::saturation,
         Label::range_saturation,
         label_width_,
         Picture::saturation_track,
         {&range_.sat_low, &range_.sat_high}},
        {dialog_.get(),
         Item::lightness,
         Label::range_lightness,
         label_width_,
         Picture::lightness_track,
         {&range_.light_low, &range_.light_high}},
    };
};

void select_previewed_pixels(ImageDoc& doc) {
    show_wait_cursor();
    // Must come before end_preview(), which clears the mask being traced. If tracing fails, the
    // preview still ends and a marquee stays as it was.
    Result<OutlineList> outlines = trace_mask_to_outlines(doc, doc.mask_rect);
    end_preview(doc);
    if (!succeeded(outlines)) return;
    if (has_marquee(doc)) drop_selection(doc);  // commands would act on it rather than on the outlines
    append_outlines(doc, std::move(*outlines));
}

void choose_and_select(ImageDoc& doc) {
    bool accepted = false, sampled = false;
    {
        ColourRangeDialog dialog(doc);
        accepted = dialog.run();
        sampled = dialog.sampled();
    }
    // OK without a sample changes nothing, as no preview was ever made.
    if (accepted && sampled) select_previewed_pixels(doc);
    if (!accepted) end_preview(doc);
}

}  // namespace

void run_colour_range_dialog() {
    ImageDoc& doc = *current_doc();
    end_tool_mode();
    deselect_all_outlines(doc);
    disable_all_menus();
    {
        const ScopedValue running(run_state().colour_range_running, true);
        choose_and_select(doc);
    }
    update_menus();
}

}  // namespace velloro
