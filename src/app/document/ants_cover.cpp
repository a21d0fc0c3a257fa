#include "app/document/ants_cover.h"

#include <optional>

#include "app/document/documents.h"
#include "app/document/redraw.h"
#include "app/document/tools.h"
#include "kit/windows.h"

namespace velloro {
namespace {

// The colours of the drawing that finds the cover, none of them black or white, which the handles take.
constexpr Pixel background_key = 0x000001, plain_key = 0x000002, cut_out_key = 0x000003;

// What a pixel of the cover shows, and so which ink paint_ants gives it.
enum Covered : uint8_t { nothing, plain_ants, cut_out_ants, handle_black, handle_white };

// Everything, but the outlines themselves, that the drawing depends on.
struct AntsView {
    const ImageDoc* doc = nullptr;
    WindowPtr window = nullptr;
    Rect port;
    Rect content;
    Rect image_area;
    int zoom = 0;
    Point scroll;
    bool all_outlines_shown = false;
    const OutlineList* outlines = nullptr;
    size_t count = 0;
    Point offset;

    friend bool operator==(const AntsView&, const AntsView&) = default;
};

struct AntsCover {
    AntsView view;
    Rect rect;                 // around all that they cover
    std::vector<uint8_t> map;  // a Covered for each pixel of rect, row after row
};

std::optional<AntsCover> cover;

AntsView view_of(const ImageDoc& doc, WindowPtr window, const OutlineList& outlines, Point offset) {
    return {.doc = &doc,
            .window = window,
            .port = port_rect(window),
            .content = doc_content_rect(doc),
            .image_area = doc.image_area,
            .zoom = doc.zoom,
            .scroll = {doc.scroll_v, doc.scroll_h},
            .all_outlines_shown = tool_kind() == ToolKind::outline_selection,
            .outlines = &outlines,
            .count = outlines.size(),
            .offset = offset};
}

Covered covered_by(Pixel pixel) {
    switch (pixel & colour_bits) {
    case plain_key: return plain_ants;
    case cut_out_key: return cut_out_ants;
    case black_pixel: return handle_black;
    case white_pixel: return handle_white;
    default: return nothing;
    }
}

// The ants in colours that tell what each pixel ends up as, the later outlines over the earlier ones.
PixelImage draw_keys(const OutlineList& outlines, const AntsView& view) {
    const OffscreenPort port(view.port.width(), view.port.height());
    const PortScope scope(port.port());
    RGBBackColor(background_key);
    EraseRect(view.port);
    const ClipScope clip(view.content);
    const AntsInks keys{{black_pattern, plain_key, plain_key}, {black_pattern, cut_out_key, cut_out_key}};
    outline_services().draw_outline_list_in_view(outlines, view.offset, keys);
    PenNormal();
    return port.image();
}

AntsCover find_cover(const OutlineList& outlines, const AntsView& view) {
    const PixelImage keys = draw_keys(outlines, view);
    const Rect area = view.content.intersect(keys.bounds());
    Rect rect;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (covered_by(keys.at(x, y)) != nothing) rect = rect.unite(Rect::at(x, y, 1, 1));
        }
    }
    AntsCover found{.view = view, .rect = rect};
    found.map.reserve(size_t(rect.width()) * rect.height());
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) found.map.push_back(covered_by(keys.at(x, y)));
    }
    return found;
}

}  // namespace

void paint_ants(const ImageDoc& doc, const OutlineList& outlines, Point offset, const AntsInks& inks) {
    const WindowPtr window = window_of(doc);
    if (!window) return;
    const AntsView view = view_of(doc, window, outlines, offset);
    if (!cover || cover->view != view) cover = find_cover(outlines, view);
    // From plain_ants on, in the order of Covered.
    const MapInk map_inks[] = {inks.plain, inks.cut_out, {black_pattern, black_pixel}, {black_pattern, white_pixel}};
    paint_through_map(cover->map, cover->rect, map_inks);
}

void forget_ants_cover() { cover.reset(); }

}  // namespace velloro
