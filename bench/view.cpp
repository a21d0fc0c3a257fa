// Showing a 4000 x 3000 picture in a view of 1920 x 1080, and arming undo on a huge one.
#include <cstring>

#include "app/document/redraw.h"
#include "engine/image/undo.h"
#include "engine/view/view_mapping.h"
#include "kit/ports.h"
#include "measure.h"
#include "support/documents.h"

namespace velloro {
namespace {

constexpr Rect view = Rect::of_size(1920, 1080);

// The peer is a plain copy of as many pixels as the view holds.
void draw_view(benchmark::State& state) {
    const ImageDocPtr doc = make_doc(photograph());
    doc->zoom = static_cast<int>(state.range());
    lay_out_image_area(*doc, view);
    const OffscreenPort screen(view.width(), view.height());
    const PortScope port(screen.port());

    PixelImage copy(view.width(), view.height());
    const double copy_time = best_time([&] {
        std::memcpy(copy.pixels().data(), photograph().pixels().data(), copy.pixels().size_bytes());
        benchmark::ClobberMemory();
    });
    report(state, best_time([&] { draw_doc_rect(*doc, doc->bounds(), {.is_current = true}); }), copy_time);
}

// Each time there is an undo of the whole picture to give back first.
void arm_undo(benchmark::State& state) {
    const ImageDocPtr doc = new_image_doc(10000, 10000);
    report(state, best_time([&] { begin_undo(*doc); }, [&] { save_undo_rect(*doc, doc->bounds()); }));
}

MEASURED("view/zoom", draw_view)->DenseRange(min_zoom, max_zoom);
MEASURED("undo/arm_10000_square", arm_undo);

}  // namespace
}  // namespace velloro
