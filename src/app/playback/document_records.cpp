// Records about documents, their selections and their floaters.
#include "app/document/documents.h"
#include "app/document/edit_commands.h"
#include "app/document/mask_modes.h"
#include "app/document/redraw.h"
#include "app/document/selection_commands.h"
#include "app/document/tools.h"
#include "app/effects/effect_commands.h"
#include "app/effects/fill/bucket_tool.h"
#include "app/effects/fill/fill_palette.h"
#include "app/effects/transform_commands.h"
#include "app/files/open_commands.h"
#include "app/outlines/outline_commands.h"
#include "app/outlines/outline_palette.h"
#include "app/playback/playback.h"
#include "app/toolkit/preferences.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/brush/clone_source.h"
#include "engine/effects/fill/colour_range.h"
#include "engine/image/floater.h"
#include "kit/program_folder.h"

namespace velloro {
namespace {

constexpr int mask_mode_count = 3;
constexpr Fixed largest_feather = to_fixed(50);

// A script names files in the program's folder alone, whatever path it gives.
Path file_named(const std::string& name) { return ROZ_MakeAppPathName(Path(name).filename().string()); }

// The name has to match exactly, and the first match is taken. Null means that no such document is
// open, and the records that ask then do nothing.
ImageDoc* document_named(const std::string& name) {
    for (ImageDoc* doc : document_table()) {
        if (doc->name == name) return doc;
    }
    return nullptr;
}

// Moved up and to the left as far as it overhangs, and then clipped.
Rect kept_inside(const ImageDoc& doc, const Rect& rect) {
    // On a picture 100 wide, a rectangle from 80 to 120 overhangs by 20 and moves to 60 to 100.
    // One from 0 to 150 moves to -50 to 100 and is clipped to 0 to 100.
    const Point overhang{std::max(rect.bottom - doc.height, 0), std::max(rect.right - doc.width, 0)};
    return rect.offset(-overhang.h, -overhang.v).intersect(doc.bounds());
}

// False when nothing of the rectangle is on the picture.
bool set_marquee(ImageDoc& doc, const Rect& rect) {
    // Tested before anything is changed, so a refused rectangle leaves the floater and the old
    // selection in place.
    if (kept_inside(doc, rect).empty()) return false;
    if (doc.floater) drop_selection(doc);  // the rectangle is the floater's, and has to keep its size
    // The old marquee's area has to be marked for redrawing while its rectangle is still known.
    inval_selection_change(doc);
    doc.selection_rect = kept_inside(doc, rect);
    set_rect_selection(doc);
    return true;
}

// Where the floater lies, or will lie when the selection floats.
Rect floater_rect(const ImageDoc& doc) {
    const std::optional<SelectionExtent> extent = peek_selection_extent(doc);
    return extent && extent->is_mask() ? doc.mask_rect : doc.selection_rect;
}

}  // namespace

void play_new_document(Playback& playback, ScriptRecord& r) {
    const NewDocumentSettings recorded{r.whole(),
                                       r.whole(),
                                       r.real(),
                                       std::clamp(r.whole(), Unit::pixels, Unit::columns),
                                       std::clamp(r.whole(), Unit::pixels, Unit::picas),
                                       std::clamp(r.whole(), ResolutionUnit::per_inch, ResolutionUnit::per_centimetre),
                                       r.colour()};
    // The range is written as a negated test so that a resolution that is not a number fails it
    // too.
    if (recorded.width < 1 || recorded.height < 1 || !(recorded.resolution >= 0.2 && recorded.resolution <= 25400))
        return;
    new_document_settings() = recorded;
    // The new picture has the recorded width and height, so a mapping made for an earlier one no
    // longer applies.
    playback.mapping = {};
    // Going on without it would paint over whatever picture is open.
    playback.stopped |= !create_new_document(recorded.width, recorded.height, recorded.resolution, recorded.width_unit,
                                             recorded.height_unit, recorded.resolution_unit, recorded.paper_colour);
}

void play_open_file(Playback& playback, ScriptRecord& r) {
    playback.stopped |= !open_file_into_window(file_named(r.texts[0]), new_document_settings().paper_colour);
}

void play_clone_file(Playback&, ScriptRecord& r) { clone_document(true, file_named(r.texts[0])); }

void play_activate(Playback&, ScriptRecord& r) {
    if (ImageDoc* doc = document_named(r.texts[0])) activate_document(*doc);
}

void play_clone_source(Playback&, ScriptRecord& r) {
    if (ImageDoc* doc = document_named(r.texts[0])) set_aligned_clone_source(*doc);
}

void play_wet_layer(Playback& playback, ScriptRecord& r) {
    if (playback.doc().wet_present != (r.param != 0)) set_wet_layer(playback.doc(), r.param != 0);
}

void play_tool(Playback&, ScriptRecord& r) {
    // The number is checked before it becomes a tool; one out of range leaves the present tool
    // selected.
    if (const int tool = r.whole(); tool >= 0 && tool < tool_count) select_tool(ToolKind{tool}, false);
}

void play_mapping(Playback& playback, ScriptRecord& r) {
    const std::optional<SelectionExtent> extent = peek_selection_extent(playback.doc());
    // Only a plain marquee can serve as the target. With a floater, another shape or no selection,
    // the mapping goes back to its default, which also ends one set earlier.
    const bool marquee = extent && extent->rectangular && !extent->on_floater;
    playback.mapping = marquee ? PlaybackMapping(r.rect(), playback.doc().selection_rect) : PlaybackMapping();
}

void play_fill_rect(Playback& playback, ScriptRecord& r) {
    ImageDoc& doc = playback.doc();
    const Pixel colour = r.colour();
    // Rescaled first and clipped afterwards, since the recorded rectangle belongs to another
    // picture's coordinates.
    const Rect rect = playback.mapping.rescale_short_rect(r.rect()).intersect(doc.bounds());
    if (rect.empty()) return;
    (r.param != 0 ? fill_rect_under_mask : fill_image_rect)(doc, rect, colour, FillMode::colour_only,
                                                            progress_dialog());
    render_doc_rect(doc, rect);
}

void play_select_rect(Playback& playback, ScriptRecord& r) {
    // A rectangle that lies wholly off the picture leaves the selection as it was, and playback
    // goes on.
    set_marquee(playback.doc(), playback.mapping.rescale_short_rect(r.rect()));
}

void play_outlines(Playback& playback, ScriptRecord& r) {
    ImageDoc& doc = playback.doc();
    // It still has to be read, because the fields come in order and the feather radius follows it.
    r.rect();  // not used
    // The limit applies to the recorded radius, before scaling: 60 at a scale of 2 is cut to 50
    // and becomes 100. Zero or less turns the feather off.
    doc.feather_radius = FixMul(std::clamp(r.fixed(), 0, largest_feather), playback.mapping.scale());
    doc.feather_on = doc.feather_radius > 0;
    // Rescaled while the record still owns the outlines; the next step moves them into the
    // document.
    playback.mapping.rescale_selected_contours(r.outlines);
    change_outlines(doc, [&](OutlineList& outlines) { outlines = std::move(r.outlines); });
    redraw_outline_palette();
}

void play_mask_paint_mode(Playback&, ScriptRecord& r) {
    if (const int mode = r.whole(); mode >= 0 && mode < mask_mode_count) set_mask_paint_mode(MaskPaintMode{mode});
}

void play_mask_display_mode(Playback&, ScriptRecord& r) {
    if (const int mode = r.whole(); mode >= 0 && mode < mask_mode_count) set_mask_display_mode(MaskDisplayMode{mode});
}

void play_float_selection(Playback& playback, ScriptRecord& r) {
    ImageDoc& doc = playback.doc();
    const bool recorded_rectangular = r.flag(), copy = r.flag();
    const Rect rect = playback.mapping.rescale_short_rect(r.rect());
    // With nothing selected, a selection is made first: from the document's outlines if it has
    // any, otherwise from the recorded rectangle.
    if (!peek_selection_extent(doc)) {
        if (!doc.outlines.empty()) {
            set_mask_display_mode(MaskDisplayMode::outlines);
        } else if (!set_marquee(doc, rect)) {
            return;
        }
    }
    // Asked again because the steps above may have made a selection. One that already floats is
    // left alone.
    const std::optional<SelectionExtent> extent = peek_selection_extent(doc);
    if (!extent || extent->on_floater) return;

    // Without outlines only the rectangle can be lifted. With them, the rectangle is used only if
    // it is switched on and the recorded selection was rectangular too.
    const bool rectangular = doc.outlines.empty() || (doc.rect_selection_on && recorded_rectangular);
    // Lifting comes last in the test because it changes the document; an empty area is turned away
    // before it.
    if ((rectangular ? doc.selection_rect : doc.mask_rect).empty() || !lift_selection(doc, rectangular, copy)) return;
    doc.floater_active = true;
    inval_selection_change(doc);
}

void play_move_floater(Playback& playback, ScriptRecord& r) {
    ImageDoc& doc = playback.doc();
    const Point top_left = playback.mapping.rescale_short_rect(r.rect()).top_left();
    // Marked for redrawing twice, once at the old place and once at the new one, or the floater's
    // old edge would stay on the screen.
    inval_selection_change(doc);
    // Only the recorded corner counts, and the floater keeps its size: from (10, 10) to (50, 40)
    // it shifts by 40 and 30.
    doc.selection_rect = doc.selection_rect.offset(top_left - doc.selection_rect.top_left());
    inval_selection_change(doc);
}

void play_dispose_floater(Playback& playback, ScriptRecord&) {
    ImageDoc& doc = playback.doc();
    // Has to come before the floater is disposed of, while the area that it covers can still be
    // found.
    inval_selection_change(doc);
    dispose_floater(doc);
    // What is left is a marquee, which cannot overhang as the floater could.
    doc.selection_rect = doc.selection_rect.intersect(doc.bounds());
    if (doc.selection_rect.empty()) clear_rect_selection(doc);
}

void play_stamp_floater(Playback& playback, ScriptRecord& r) {
    paste_floater_into_image(playback.doc(), r.flag(), progress_dialog());
    inval_selection_change(playback.doc());
}

// The corners keep their place relative to the floater, wherever that is now. A selection that is not floating is
// lifted first, as the user's command does.
void play_perspective(Playback& playback, ScriptRecord& r) {
    constexpr int derived_numbers = 25;
    r.whole();  // where the floater lay in memory
    Quad corners;
    for (RealPoint& corner : corners) corner = {r.real(), r.real()};
    // Read only to reach the rectangle and the flag that follow them in the record.
    for (int i = 0; i < derived_numbers; ++i) r.real();

    // If the rescaled rectangle starts at 20 across and the floater now lies at 50, each corner
    // moves 30 to the right.
    const Point shift =
        floater_rect(playback.doc()).top_left() - playback.mapping.rescale_short_rect(r.rect()).top_left();
    for (RealPoint& corner : corners) {
        playback.mapping.rescale_real_point(corner.x, corner.y);
        corner = {corner.x + shift.h, corner.y + shift.v};
    }
    apply_quad_transform(corners, r.flag());
}

void play_rotate(Playback&, ScriptRecord& r) {
    effect_settings().rotate_angle = static_cast<float>(r.whole());
    apply_rotation();
}

void play_fill_settings(Playback&, ScriptRecord& r) {
    const int kind = r.whole(), source = r.whole();
    // The first two numbers are read beforehand, because the order in which a call evaluates its
    // arguments is not fixed.
    set_fill_settings(kind, source, r.whole());
}

void play_bucket(Playback& playback, ScriptRecord& r) {
    // The record holds the horizontal position first, but the point's fields have to be named with
    // the vertical one first, so this one is read ahead.
    const int h = r.whole();
    const Point point = playback.mapping.rescale_short_point({.v = r.whole(), .h = h});
    bucket_click(point.h, point.v);
}

void play_colour_range(Playback&, ScriptRecord& r) {
    // Levels are held to a byte, so 300 becomes 255.
    const auto level = [&] { return clamp_byte(r.whole()); };
    colour_range() = {level(), level(), level(), level(), level(), level(), r.flag()};
    for (bool& seen : colour_range().hue_seen) seen = r.flag();
    // The gap and the tables are built from the range, so both steps have to follow the last flag.
    find_hue_gap();
    build_colour_range_tables();
}

}  // namespace velloro
