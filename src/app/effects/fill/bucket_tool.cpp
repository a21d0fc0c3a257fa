/*
 * Fills from the point that was clicked in the picture. For a flood, the press starts a tracking
 * that gathers colours and fills on release, while the other kinds fill at once. Both paths end in
 * bucket_click, which works on the current document in document coordinates and does the checks,
 * the redrawing and the menus.
 */
#include "app/effects/fill/bucket_tool.h"

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/document/tool_cursors.h"
#include "app/document/tools.h"
#include "app/effects/fill/fill_palette.h"
#include "app/effects/fill/flood_notice.h"
#include "app/toolkit/alerts.h"
#include "app/toolkit/menu_state.h"
#include "app/toolkit/palette.h"
#include "app/toolkit/progress_dialog.h"
#include "engine/brush/clone_source.h"
#include "engine/effects/fill/colour_range.h"
#include "engine/view/view_mapping.h"
#include "kit/session.h"

namespace velloro {
namespace {

// The colours that the pointer passes over until the release are those that the flood accepts.
Tracking begin_wand_samples(const ImageDoc& doc, Point seed) {
    SetCursor(Cursor::dropper);
    // Starts the range from the seed's own colour, so a plain click without a drag still has one
    // to accept.
    reset_colour_range(get_image_pixel(doc, seed.h, seed.v));
    add_colour_range_samples(doc, seed);
    const auto add_wand_samples = [&doc](const EventRecord& event) {
        add_colour_range_samples(doc, point_window_to_doc(doc, event.where));
    };
    const auto fill_wand_range_at = [=](const EventRecord& event) {
        // The place of the release counts as a sample too. The gap and the tables are worked out
        // after it, since they depend on the complete range, and must be ready before the fill.
        add_wand_samples(event);
        find_hue_gap();
        build_colour_range_tables();
        // The flood starts where the mouse went down, not where it came up.
        bucket_click(seed.h, seed.v);
    };
    return {add_wand_samples, fill_wand_range_at};
}

class Bucket : public Tool {
public:
    std::optional<Tracking> press(ImageDoc& doc, const EventRecord& event) override {
        const Point point = point_window_to_doc(doc, event.where);
        // The first test leaves out clicks beside the image area, the second those within it but
        // beyond the edge of the picture.
        if (!doc.image_area.contains(event.where) || !doc.bounds().contains(point)) return std::nullopt;
        if (fill_settings().fill_kind == FillKind::flood) return begin_wand_samples(doc, point);
        bucket_click(point.h, point.v);
        return std::nullopt;
    }

    void adjust_cursor(ImageDoc&, const EventRecord&) override { set_bucket_cursor(); }
    void double_click() override { toggle_palette(PaletteKind::fill); }
};

}  // namespace

void install_bucket_tool() { install_tool(ToolKind::bucket, std::make_unique<Bucket>()); }

// False means that the fill could not be done. A missing document or a point outside it counts as
// nothing to do and gives true.
bool bucket_click(int x, int y) {
    ImageDoc* doc = current_doc();
    // Point takes the vertical coordinate first, hence y before x.
    if (!doc || !doc->bounds().contains(Point{y, x})) return true;
    if (fill_settings().fill_source == FillSource::clone && !clone_state().clone_source_doc) {
        stop_alert_centred(AlertBox::fill_without_clone_source);
        return false;
    }

    show_wait_cursor();
    FloodNotice notice;
    const Result<FillOutcome> outcome = bucket_fill(*doc, {y, x}, fill_settings(), notice);
    if (!succeeded(outcome)) return false;
    // An overflow beeps but is no failure: what was filled is still redrawn.
    if (outcome->bounds.empty() || outcome->overflow) SysBeep();
    inval_doc_rect(*doc, outcome->bounds);
    update_doc_window(*doc);
    update_menus();
    return true;
}

}  // namespace velloro
