// Every dialog is laid out by hand, so every one is measured.
#include <QWidget>

#include "kit/qt/convert.h"
#include "kit/qt/dialog_items.h"
#include "support/kit_session.h"

namespace velloro {
namespace {

using DialogLayout = KitSession;

// Widths in pixels that a button, a check box or radio, and a group need beyond the advance of
// their text.
constexpr int button_padding = 8;
constexpr int check_box_room = 19;
constexpr int group_padding = 20;

// An item without text or without a widget passes, as there is nothing to measure, and so does a
// kind that the switch doesn't name.
bool text_fits(const DialogItem& item) {
    if (item.form.text.empty() || !item.widget) return true;
    const Rect& rect = item.form.rect;
    const QFontMetrics metrics = item.widget->fontMetrics();
    const int line_width = metrics.horizontalAdvance(qt_text(item.form.text));
    // A rectangle may be one pixel lower than the font: at a font height of 16, 15 passes and 14
    // fails.
    if (rect.height() < metrics.height() - 1) return false;
    switch (item.form.kind) {
    case ItemKind::button: return line_width + button_padding <= rect.width();
    case ItemKind::check_box:
    case ItemKind::radio: return line_width + check_box_room <= rect.width();
    case ItemKind::group: return line_width + group_padding <= rect.width();
    case ItemKind::text: {
        // Text becomes a wrapped paragraph only when two lines fit: at a font height of 16, a
        // rectangle 31 high is measured as one line, one 32 high by static_text_size at its own
        // width.
        if (rect.height() < 2 * metrics.height()) return line_width <= rect.width();
        const QSize needed = static_text_size(item.form, rect.width());
        return needed.width() <= rect.width() && needed.height() <= rect.height();
    }
    default: return true;
    }
}

// A palette's items may lie in the part that shows when it is zoomed.
Rect largest_bounds(int id, DialogPtr dialog) {
    Rect bounds = port_rect(dialog);
    // The size list is read only after its resource has been found, so a palette without one keeps
    // its port rectangle.
    if (window_kind(dialog) != WindowKind::palette || !app_resources().find(os_type("nrct"), id)) return bounds;
    for (const Rect& size : get_size_list(SizeListId{id})) bounds = bounds.unite(size);
    return bounds;
}

TEST_F(DialogLayout, EveryItemLiesInsideItsDialogAndHasRoomForItsText) {
    const std::vector<const Resource*> templates = app_resources().of_type(os_type("DLOG"));
    // Without templates the loop would check nothing and the test would pass.
    ASSERT_FALSE(templates.empty());
    for (const Resource* resource : templates) {
        const OwnedWindow dialog(GetNewDialog(DialogId{resource->id}));
        const Rect bounds = largest_bounds(resource->id, dialog.get());
        for (int number = 1; number <= CountDItems(dialog.get()); ++number) {
            const DialogItem& item = dialog_item(dialog.get(), number);
            if (item.form.kind == ItemKind::unused) continue;
            const std::string where = format_text("dialog %d \"%s\", item %d \"%s\"", resource->id,
                                                  GetWTitle(dialog.get()).c_str(), number, item.form.text.c_str());
            EXPECT_TRUE(bounds.contains(item.form.rect)) << where;
            EXPECT_TRUE(text_fits(item)) << where;
        }
    }
}

}  // namespace
}  // namespace velloro
