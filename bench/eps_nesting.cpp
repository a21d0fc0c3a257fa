// Reading EPS fills whose subpaths are sorted out by which lies inside which, against the same files from a creator
// whose polarity comes from colours, which are read without that.
#include <cmath>
#include <numbers>

#include "base/text.h"
#include "engine/outlines/eps_import.h"
#include "measure.h"

namespace velloro {
namespace {

const std::string header = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 640 480\n%%EndSetup\n";
const std::string own_header = "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Velloro\n%%BoundingBox: 0 0 640 480\n";

void read_both(benchmark::State& state, const std::string& paths) {
    const std::string nested = header + paths, plain = own_header + paths;
    const double ours = best_time([&] { benchmark::DoNotOptimize(read_eps_paths(nested, 480)); });
    report(state, ours, best_time([&] { benchmark::DoNotOptimize(read_eps_paths(plain, 480)); }));
}

// A 600 x 9 rectangle whose left side runs up and down 2,000,000 times, with a small square hole.
void comb_with_a_hole(benchmark::State& state) {
    std::string paths = "20 100 m 620 100 l 620 109 l 20 109 l\n";
    for (int i = 0; i < 1000000; ++i) paths += "20 100 l\n20 109 l\n";
    read_both(state, paths + "h 100 102 m 100 106 l 104 106 l 104 102 l h f\n");
}

// 50,000 fills of one octagon each.
void octagons(benchmark::State& state) {
    std::string paths;
    for (int i = 0; i < 50000; ++i) {
        const double x = 10 + i % 62 * 10, y = 10 + i / 62 % 46 * 10;
        for (int k = 0; k < 8; ++k) {
            const double a = k * std::numbers::pi / 4;
            paths += format_text("%.4f %.4f %s ", x + 4 * std::cos(a), y + 4 * std::sin(a), k == 0 ? "m" : "l");
        }
        paths += "f\n";
    }
    read_both(state, paths);
}

// One subpath of 2,000,000 edges, which zigzag along the bottom of a rectangle.
void one_long_subpath(benchmark::State& state) {
    std::string paths = "20 400 m\n";
    for (int i = 0; i < 2000000 - 2; ++i)
        paths += format_text("%.4f %d l\n", 20 + 600.0 * i / 1999997, 100 - i % 2 * 5);
    read_both(state, paths + "620 400 l f\n");
}

// 10,000 squares of a tenth of a pixel on one another, in one fill.
void stacked_squares(benchmark::State& state) {
    std::string paths;
    for (int i = 0; i < 10000; ++i) paths += "300 200 m 300.1 200 l 300.1 200.1 l 300 200.1 l h\n";
    read_both(state, paths + "f\n");
}

MEASURED("eps/comb_with_a_hole", comb_with_a_hole);
MEASURED("eps/octagons", octagons);
MEASURED("eps/one_long_subpath", one_long_subpath);
MEASURED("eps/stacked_squares", stacked_squares);

}  // namespace
}  // namespace velloro
