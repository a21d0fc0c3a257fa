// Dabs a quarter of their radius apart, in rows across a 2048 x 2048 picture with undo armed.
#include <chrono>
#include <cmath>
#include <libmypaint/mypaint-fixed-tiled-surface.h>

#include "base/interface_resources.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/place_dab.h"
#include "engine/libraries/brush_library.h"
#include "measure.h"
#include "support/brushes.h"
#include "support/documents.h"
#include "support/folders.h"

namespace velloro {
namespace {

constexpr int side = 2048;

// Ordered from the top left corner, with a step of a quarter radius: 4 px at radius 16. The same
// path goes to both painters, so they are timed on the same dabs.
std::vector<StrokePoint> dab_path(int radius) {
    // Larger dabs cost more, so there are fewer of them: 400,000 at radius 4, 100,000 at 16 and,
    // with the further division by 4, 6,250 at 64.
    const size_t count = 1'600'000 / radius / (radius > 16 ? 4 : 1);
    const double span = side - 2 * radius;
    std::vector<StrokePoint> path;
    for (double along = 0; path.size() < count; along += radius / 4.0) {
        // Both remainders stay below span, so each centre keeps a radius away from the edges. The
        // path sinks by 1.3 radii over a row: at radius 16 a row is 2016 px long and ends 20.8 px
        // lower. Past the bottom it starts again from the top.
        path.push_back(pen_at(radius + std::fmod(along, span), radius + std::fmod(along / span * radius * 1.3, span)));
    }
    return path;
}

double our_time(int method, int radius, const std::vector<StrokePoint>& path) {
    const ImageDocPtr doc = make_doc(side, side), source = make_doc(numbered_image(side, side));
    if (!add_wet_store(*doc)) std::abort();
    set_aligned_clone_source(*source);
    use_test_brush(method, radius, DabType::soft,
                   [](BrushVariant& variant) { variant.stroke.strength_b = fixed_half; });
    // Set once, before the tries, so what a stroke leaves here carries over to the next try. The
    // picture is not restored either: later tries paint over earlier ones.
    stroke_state() = {.has_direction = true, .live_redraw = true};
    const double time = best_time([&] {
        // Inside the timed work, so that each try pays for arming undo once as well as for its
        // dabs.
        begin_brush_undo(*doc);
        for (const StrokePoint& point : path) place_dab({*doc}, point, to_fixed(10), {fixed_one, 0});
    });
    // Comes before the return, while the source document still exists.
    forget_clone_source(*source);
    return time;
}

double mypaint_time(int radius, const std::vector<StrokePoint>& path) {
    constexpr size_t dabs_a_flush = 8;
    // The interface is part of the surface just made, so the one unref below frees both.
    MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(mypaint_fixed_tiled_surface_new(side, side));
    const double time = best_time([&] {
        for (size_t first = 0; first < path.size(); first += dabs_a_flush) {
            mypaint_surface_begin_atomic(surface);
            // The last batch may be short: 6,250 dabs make 781 batches of 8 and one of 2.
            for (size_t i = first; i < std::min(first + dabs_a_flush, path.size()); ++i) {
                const float x = fixed_to_real(path[i].x), y = fixed_to_real(path[i].y);
                // After the radius come black, opacity 0.5, hardness 0.5, no erasing and a round
                // shape.
                mypaint_surface_draw_dab(surface, x, y, radius, 0, 0, 0, 0.5, 0.5, 1, 1, 0, 0, 0);
            }
            MyPaintRectangle changed;
            // Drawing only queues dabs on their tiles; they are painted here, so this has to stay
            // inside the timed work.
            mypaint_surface_end_atomic(surface, &changed);
        }
    });
    mypaint_surface_unref(surface);
    return time;
}

void dabs(benchmark::State& state) {
    const int radius = state.range(0);
    const std::vector<StrokePoint> path = dab_path(radius);
    report(state, our_time(Method::soft_paint, radius, path), mypaint_time(radius, path));
    state.SetItemsProcessed(path.size());
}

void method(benchmark::State& state) {
    constexpr int radius = 16, count = 10'000;
    std::vector<StrokePoint> path = dab_path(radius);
    // The path for radius 16 has 100,000 points, of which the first 10,000 are kept.
    path.resize(count);
    report(state, our_time(state.range(0), radius, path));
    state.SetItemsProcessed(count);
}

// The slowest first choice of a shipped variant, when its dabs are built and stored. This is time on the clock, since
// much of it may be spent waiting for the disk.
void switch_variant(benchmark::State& state) {
    const ScratchFolder folder;
    const Path file = folder.write("BRUSHES.BRS", read_file(installed_data_folder() / "seed/VELLORO.BRS").value());
    if (!open_brush_library(file)) return state.SkipWithError("no brush library");
    std::chrono::duration<double, std::milli> slowest{};
    for (size_t brush = 0; brush < list_brushes().size(); ++brush) {
        set_current_brush(list_brushes()[brush]->name);
        // Variants count from 1, so the last index is included, while brushes count from 0.
        for (int index = 1; index <= brush_library().variant_count(); ++index) {
            const auto start = std::chrono::steady_clock::now();
            if (!select_variant(index)) return state.SkipWithError("a variant did not load");
            // The difference of two clock readings has another type than slowest, so max is told
            // which one to use.
            slowest = std::max<decltype(slowest)>(slowest, std::chrono::steady_clock::now() - start);
        }
    }
    report(state, slowest.count());
    state.counters["library_bytes"] = std::filesystem::file_size(file);
}

MEASURED("dab", dabs)->Arg(4)->Arg(16)->Arg(64);
MEASURED("method", method)->DenseRange(1, method_count);
MEASURED("switch_variant", switch_variant);

}  // namespace
}  // namespace velloro
