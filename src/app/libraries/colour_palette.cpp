/*
 * Runs the dialog in which the primary or the secondary colour is edited. A choice made in the
 * triangle, on the hue slider, in a square or with the dropper goes through edit_colour, which
 * stores hue, saturation and lightness, has the RGB derived from them and then brings slider and
 * triangle into line. The colours live in paint_colours(), the variability and clone options in
 * the current variant; the palette itself keeps which colour is edited. The free functions at the
 * end look the palette up at each call.
 */
#include "app/libraries/colour_palette.h"

#include "app/brush/brush_notices.h"
#include "app/document/dropper.h"
#include "app/libraries/colour_squares.h"
#include "app/toolkit/dialog_helpers.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/notices.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/slider.h"
#include "app/toolkit/window_events.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/brush/colour_triangle.h"
#include "kit/cursors.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/document/cursors.h"
#include "resources/palettes/colours.h"
#include "resources/toolkit/cursors.h"

namespace velloro {
namespace {

// The sides run top, left, bottom, right, so each swatch is 47 wide and 25 high. They overlap from
// 86 to 121 across and from 17 to 32 down; a click there picks the primary, which is drawn on top.
constexpr Rect primary_swatch{17, 86, 42, 133};
constexpr Rect secondary_swatch{7, 74, 32, 121};
constexpr int marker_radius = 5;

VariantStrokeBlock& variant() { return current_variant_stroke_block(); }

class ColourPalette : public DialogPalette {
public:
    ColourPalette() : DialogPalette(Dialog::colours, PaletteKind::colours, Sizes::colours) {
        set_user_item(window(), Colours::triangle, [this](const Rect&) { draw_colour_triangle_item(); });
        set_user_item(window(), Colours::squares, draw_colour_squares);
        load_colour_set_by_index(1);
        colour_pick_target() = {[this] { set_variability({}); }, [this](Pixel colour) { pick(colour); },
                                [] { notice::colours_changed.post(); }};
        refresh();
    }

    // While a script plays, the pictures on the screen leave the random numbers to the records.
    void update() override {
        std::optional<RandomDrawsAside> aside;
        if (run_state().playing_script) aside.emplace();
        DialogPalette::update();
    }

    // A recorded colour, taken in as the same choice made by hand would be: through its hue, saturation and lightness.
    void take_colour(bool primary, Pixel colour) {
        primary ? set_primary_colour(colour) : set_secondary_colour(colour);
        const PortScope port(window());
        show_edited_colour();
        // Only the edited colour is rebuilt here. A recorded primary that arrives while the
        // secondary is edited keeps the value set above.
        commit_edited_colour();
        // These draw at once, outside update(), so its setting aside of random draws does not
        // cover them. With some variability the speckles use up random numbers, and one drawing
        // more or less would shift those that follow.
        draw_swatches();
        draw_colour_triangle_item();
        notice::colours_changed.post();
    }

    void redraw_primary_swatch() const {
        const PortScope port(window());
        draw_primary_swatch();
    }

    void refresh() {
        SetCtlValue(window(), Colours::clone_colour, variant().clone_colour);
        SetCtlValue(window(), Colours::random_source, variant().has_option(StrokeOption::random_clone_source));
        variability_sliders_.redraw();
        show_edited_colour();
    }

    void adjust_cursor(const EventRecord& event) override {
        if (colour_square_at(squares_, event.where)) {
            return SetCursor(event.modifiers.option ? Cursor::ring_1 : Cursor::dropper);
        }
        frame_.contains(event.where) ? SetCursor(Cursor::dropper) : InitCursor();
    }

    // The cursor differs from square to square, so among those the pointer is always watched.
    MouseRegion mouse_region(Point local, bool over_window) override {
        if (over_window && frame_.contains(local)) return {frame_, true};
        return {Region(frame_).unite(squares_)};
    }

private:
    HslValue edited_colour() const {
        return editing_primary_ ? paint_colours().primary_colour_hsl : paint_colours().secondary_colour_hsl;
    }

    // The edited colour's RGB becomes what its hue, saturation and lightness give.
    void commit_edited_colour() const {
        const HslValue colour = edited_colour();
        // The HSL goes in beside the RGB because it cannot be won back from it: a grey's RGB holds
        // no hue, and the slider would lose its place whenever the saturation reached zero.
        editing_primary_ ? set_primary_colour(hsl_to_rgb(colour), colour)
                         : set_secondary_colour(hsl_to_rgb(colour), colour);
        draw_swatches();
    }

    // The commit gives the chosen colour its RGB.
    void edit_colour(HslValue colour) {
        // Only the HSL is new at this point; the RGB handed over is still the old one.
        // commit_edited_colour reads the HSL back from paint_colours(), so it must run second.
        editing_primary_ ? set_primary_colour(paint_colours().primary_colour_rgb, colour)
                         : set_secondary_colour(paint_colours().secondary_colour_rgb, colour);
        commit_edited_colour();
        show_edited_colour();
    }

    void pick(Pixel colour) {
        edit_colour(rgb_to_hsl(colour));
        force_window_update(window());  // no update event comes while the dropper is down
    }

    void show_edited_colour() {
        // Dividing by 257 drops the remainder, so a slider resting between two hues is left alone:
        // 25800 reads as hue 100 and is not pushed back to 25700.
        if (hue_ / 257 != hue_of(edited_colour())) hue_slider_.set_value(hue_of(edited_colour()) * 257);
        invalidate_item(window(), Colours::triangle);
    }

    void hue_slider_changed() {
        // The hue fills the top byte, and the mask keeps saturation and lightness. Hue h lies at h
        // * 257, so 65535 gives 255; the cap keeps a larger value from spilling out of the byte.
        edit_colour((edited_colour() & 0x00FFFFFF) | make_hsl(std::min(hue_ / 257, 255), 0, 0));
    }

    void set_variability(const ColourVariability& amounts) {
        variant().set_variability(amounts);
        variability_sliders_.redraw();
        invalidate_item(window(), Colours::triangle);
    }

    void item_hit(int item, const EventRecord& event) override {
        switch (item) {
        case Colours::triangle: triangle_click(event.where); break;
        case Colours::hue: hue_slider_.track(event.where); break;
        case Colours::squares: return squares_click(event);
        case Colours::sets: run_colour_set_dialog(); return invalidate_item(window(), Colours::squares);
        case Colours::clone_colour: variant().clone_colour = toggle_check_box(window(), item); break;
        case Colours::random_source:
            variant().set_option(StrokeOption::random_clone_source, toggle_check_box(window(), item));
            break;
        default: variability_sliders_.track(item);
        }
        // Reached by the cases that break. Turning a page, storing a square or choosing a set
        // changes no paint colour, and squares_click posts for itself when it takes one.
        notice::colours_changed.post();
    }

    void triangle_click(Point point) {
        if (primary_swatch.contains(point) || secondary_swatch.contains(point)) {
            editing_primary_ = primary_swatch.contains(point);
            return show_edited_colour();
        }
        // The colour is taken before the button is tested, so even the shortest click counts. An
        // unchanged colour is skipped, and the forced update shows the triangle while this loop
        // keeps update events from being handled.
        while (true) {
            const HslValue colour = triangle_.colour_at(point - inner_.top_left(), edited_colour());
            if (colour != edited_colour()) {
                edit_colour(colour);
                force_window_update(window());
            }
            if (!StillDown()) return;
            point = GetMouse();
        }
    }

    void squares_click(const EventRecord& event) {
        const std::optional<int> index = colour_square_at(squares_, event.where);
        if (!index) {
            if (turn_colour_page(squares_, event.where)) InvalRect(squares_);
        } else if (event.modifiers.option) {
            colour_squares()[*index] = {edited_colour(), variant().variability()};
            InvalRect(colour_square_rect(squares_, *index));
        } else {
            // The amounts come first, because edit_colour draws the primary swatch at once and
            // speckles it by what the variant holds at that moment.
            set_variability(colour_squares()[*index].variability);
            edit_colour(colour_squares()[*index].colour);
            notice::colours_changed.post();
        }
    }

    void draw_colour_triangle_item() const {
        const Rect item = item_rect(window(), Colours::triangle);
        // The picture repaints only the inside of the frame, while the marker can reach 5 pixels
        // below its point, into the 4 rows under the frame.
        EraseRect({frame_.bottom, item.left, item.bottom, item.right});  // under the marker's last place
        FrameRect(frame_);
        CopyBits(triangle_.build_colour_triangle(hue_of(edited_colour())).pixmap(), inner_);
        draw_secondary_swatch();
        draw_primary_swatch();
        draw_colour_values();

        const ClipScope clip(item);
        const Point marker = inner_.top_left() + triangle_.point_of(edited_colour());
        DrawPicture(Picture::colour_marker, Rect::around(marker, marker_radius));
    }

    // The edited one is framed twice.
    void draw_secondary_swatch() const {
        draw_swatch(secondary_swatch, paint_colours().secondary_colour_rgb);
        if (!editing_primary_) FrameRect(secondary_swatch.inset(1, 1));
    }

    void draw_primary_swatch() const {
        draw_varied_colour(primary_swatch, paint_colours().primary_colour_hsl, variant().variability());
        if (editing_primary_) FrameRect(primary_swatch.inset(1, 1));
    }

    // The primary lies over the secondary, so it alone needs drawing while it is the edited one. The eyedropper
    // calls for this while the picture's window is the port.
    void draw_swatches() const {
        const PortScope port(window());
        if (!editing_primary_) draw_secondary_swatch();
        draw_primary_swatch();
    }

    void draw_colour_values() const {
        const Rect box{inner_.bottom - 34, inner_.right - 42, inner_.bottom - 3, inner_.right - 3};
        draw_swatch(box.inset(-1, -1), Theme::panel);
        const HslValue colour = edited_colour();
        // Hue runs round a circle and is shown in 256ths, so 255 gives 99 and never 100;
        // saturation and lightness are shown in 255ths, so 255 gives 100.
        const std::pair<TextId, int> values[] = {{Message::hue_letter, hue_of(colour) * 100 >> 8},
                                                 {Message::saturation_letter, saturation_of(colour) * 100 / 255},
                                                 {Message::lightness_letter, lightness_of(colour) * 100 / 255}};
        const FontScope font(Font::monospaced, 9);
        int baseline = box.top + 9;
        for (const auto& [label, percent] : values) {
            MoveTo(box.left + 2, baseline);
            DrawString(GetIndString(label) + format_text("%3d", percent));
            baseline += 10;
        }
    }

    SliderRecord variability_slider(int item, TextId label, Fixed& amount) {
        // The range ends at one half, in steps of half a percent. The slider writes straight into
        // the variant's field, so the callback hands the variant its own amounts, for the sake of
        // the redrawing in set_variability.
        return {item, label, 0, fixed_half, &amount, FixRatio(1, 200), format_fixed_as_percent, [this] {
                    set_variability(variant().variability());
                }};
    }

    bool editing_primary_ = true;
    Fixed hue_ = 0;

    // The item leaves room below its frame for the marker.
    const Rect frame_ = [item = item_rect(window(), Colours::triangle)] {
        return Rect{item.top, item.left, item.bottom - 4, item.right};
    }();
    // Initialisation follows the order of declaration: the frame gives the inside, and the inside
    // gives the triangle its size. Reordering these members would read rectangles before they are
    // set.
    const Rect inner_ = frame_.inset(1, 1);
    const Rect squares_ = item_rect(window(), Colours::squares);
    const ColourTriangle triangle_{inner_.width(), inner_.height()};

    Slider hue_slider_{window(),
                       {.item = Colours::hue,
                        .value = &hue_,
                        .step = FixRatio(1, 255),
                        .format = nullptr,
                        .changed = [this] { hue_slider_changed(); },
                        .picture = Picture::hue_band},
                       0,
                       0};
    // The sliders hold the addresses of fields in the block that is current now. They follow a
    // newly loaded variant only as long as current_variant_stroke_block() gives the same object.
    SliderGroup variability_sliders_{
        window(),
        {variability_slider(Colours::hue_variability, Label::hue_variability, variant().hue_variability),
         variability_slider(Colours::saturation_variability, Label::saturation_variability,
                            variant().saturation_variability),
         variability_slider(Colours::lightness_variability, Label::lightness_variability,
                            variant().lightness_variability)}};
};

ColourPalette* colour_palette() { return static_cast<ColourPalette*>(find_palette(PaletteKind::colours)); }

}  // namespace

void create_colour_palette() {
    create_palette<ColourPalette>();
    // A free function is subscribed, not a method, since it looks for the palette at each notice
    // and does nothing without one.
    notice::variant_loaded.subscribe(refresh_colour_palette);
}

void refresh_colour_palette() {
    if (ColourPalette* palette = colour_palette()) palette->refresh();
}

void take_recorded_colour(bool primary, Pixel colour) {
    if (ColourPalette* palette = colour_palette()) {
        palette->take_colour(primary, colour);
    } else {
        primary ? set_primary_colour(colour) : set_secondary_colour(colour);
    }
}

void redraw_primary_swatch() {
    if (const ColourPalette* palette = colour_palette()) palette->redraw_primary_swatch();
}

}  // namespace velloro
