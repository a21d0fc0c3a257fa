// Paints a sample of every shipped variant and paper, as files that scripts/sample-sheets puts together.
#include <cmath>
#include <numbers>

#include "base/density.h"
#include "base/interface_resources.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/brush/paint_methods.h"
#include "engine/libraries/paper_record.h"
#include "pack/brush_samples.h"
#include "pack/papers.h"
#include "sources/source.h"

namespace velloro {
namespace {

constexpr Rect sample_bounds = Rect::of_size(250, 116);

// The label is a comment in the file.
void write_sample(const Path& folder, const std::string& label, const PixelImage& image) {
    // Counts across both folders, so the papers' numbers carry on from those of the brushes.
    static int count = 0;
    ByteWriter out;
    // The header of a binary PPM. The label must stay on one line, or the rest of it would be read
    // as part of the header.
    out.bytes(as_bytes(format_text("P6\n#%s\n%d %d\n255\n", label.c_str(), image.width(), image.height())));
    for (const Pixel pixel : image.pixels()) out.u24(pixel);
    std::filesystem::create_directories(folder);
    if (!replace_file(folder / format_text("%03d.ppm", ++count), out.take()))
        throw SourceError("cannot write " + label);
}

// Two of these, one upside down, cross near the right edge.
std::function<FixedPoint(double)> wave(int side) {
    return [side](double t) {
        // With side -1, y goes from 28 at the left to 80 at the right, and with side 1 from 88 to
        // 36. They cross where 52 t^4 is 30, at t of about 0.87 and x of about 203. The ripple is
        // the same for both, so it does not shift that x.
        const double from_middle = 30 - 52 * std::pow(t, 4);
        const double ripple = 9 * std::sin(3 * std::numbers::pi * t);
        return FixedPoint{real_to_fixed(20 + 210 * t), real_to_fixed(58 + side * from_middle + ripple)};
    };
}

// The pen's stroke is the upper one.
PixelImage paint_variant(const BrushSource& brush, const BrushVariant& variant) {
    std::vector<SampleMark> marks;
    if (variant.stroke.method == Method::wet_lift) {  // it needs something to lift
        // Listed ahead of the variant's own strokes, which follow the same two paths.
        for (const int side : {-1, 1}) marks.push_back({brush.variants[0], brush.sample_colours[0], false, wave(side)});
    }
    marks.push_back({variant, brush.sample_colours[0], true, wave(-1)});
    marks.push_back({variant, brush.sample_colours[1], false, wave(1)});
    return paint_sample(sample_bounds, brush.backdrop, marks);
}

void paint_papers(const Path& sources, const Path& folder, const BrushVariant& chalk) {
    ResourceMap papers;
    pack_papers(sources, papers);
    for (const Resource* paper : papers.of_type(paper_type)) {
        grain_buffer() = Grain::make(read_paper_record(*paper).value()).value();
        // The chalk and the colours stay the same, so the paper is what sets the samples apart.
        const std::vector<SampleMark> marks{{chalk, 0x30343C, true, wave(-1)}, {chalk, 0xA8442C, false, wave(1)}};
        write_sample(folder, paper->name, paint_sample(sample_bounds, Backdrop::paper, marks));
    }
}

void paint_samples(const Path& sources, const Path& output) {
    if (!open_app_resources() || !load_blend_tables()) throw SourceError("the resources are not packed yet");
    // A fixed seed, so that each run starts from the same random numbers.
    seed_random(1);
    use_first_paper(sources);
    BrushVariant broad_chalk;
    for (const BrushSource& brush : read_brush_sources(sources)) {
        for (const BrushVariant& variant : brush.variants) {
            write_sample(output / "brushes", brush.name + ": " + variant.name, paint_variant(brush, variant));
            if (variant.name == "Broad Chalk") broad_chalk = variant;
        }
    }
    // Comes last, because it needs the chalk found in the loop and replaces the grain that was set
    // for the brush samples.
    paint_papers(sources, output / "papers", broad_chalk);
}

}  // namespace
}  // namespace velloro

int main(int argc, char** argv) { return velloro::run_tool(velloro::paint_samples, argc, argv); }
