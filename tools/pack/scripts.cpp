/*
 * Packs looks and sessions from their TOML sources as chains of script pieces, with the scripts
 * written by write_script. A look also gets a picture and a sample stroke under the id of its
 * chain. One LookPainter serves all looks: it reads the brushes and papers once, then goes through
 * the records of each script to learn what to paint with. An unknown brush or paper ends the
 * packing with a SourceError.
 */
#include "pack/scripts.h"

#include <cmath>
#include <numbers>

#include "base/picture.h"
#include "engine/libraries/paper_record.h"
#include "engine/libraries/sample_stroke.h"
#include "engine/libraries/script_libraries.h"
#include "engine/libraries/script_stream.h"
#include "pack/brush_samples.h"
#include "pack/papers.h"
#include "pack/script_writer.h"
#include "sources/source.h"

namespace velloro {
namespace {

constexpr Rect picture_bounds = Rect::of_size(65, 64);

std::vector<ScriptRecord> records_of(const Bytes& script) {
    std::vector<ScriptRecord> records;
    ScriptStream stream(script);
    while (const auto header = stream.read_header()) records.push_back(stream.read_record(*header).value());
    return records;
}

// Writes the path as a stroke and reads it back, so a sample gets the same curve and swell as a
// stroke in a script. Record 1 holds the points, after the one that begins the stroke. The braces
// fix the order of the six reads.
std::vector<StrokePoint> points_of(const std::string& path) {
    ScriptRecord run = records_of(write_script("stroke " + path)).at(1);
    std::vector<StrokePoint> points;
    while (run.has_more()) {
        points.push_back(
            {run.fixed(), run.fixed(), static_cast<uint32_t>(run.whole()), run.fixed(), run.fixed(), run.fixed()});
    }
    return points;
}

// Paints a look's picture with the brush, the colour and the paper that its script chooses.
class LookPainter {
public:
    explicit LookPainter(const Path& sources) : brushes_(read_brush_sources(sources)) { pack_papers(sources, papers_); }

    // The brush, the colour and the paper stay set from one look to the next, so the order of the
    // looks matters wherever a script leaves one out. Within a script the last choice wins.
    Bytes paint(const Bytes& script) {
        for (ScriptRecord& record : records_of(script)) {
            if (record.kind == ScriptKind::brush) variant_ = find_variant(record.texts[1], record.texts[2]);
            // A colour with the parameter 0 is passed over; colour/1, for example, sets the paint.
            if (record.kind == ScriptKind::colour && record.param != 0) colour_ = record.colour();
            if (record.kind == ScriptKind::paper) load_paper(record.texts[1]);
        }
        const auto wave = [](double height) {
            return [height](double t) {
                // Ends 12 pixels above its start, so the wave at 26 arrives at 14, while x runs
                // from 4 to 61.
                const double y = height - 12 * t + 7 * std::sin(2 * std::numbers::pi * t);
                return FixedPoint{real_to_fixed(4 + 57 * t), real_to_fixed(y)};
            };
        };
        const std::vector<SampleMark> marks{{variant_, colour_, true, wave(26)}, {variant_, colour_, true, wave(50)}};
        return encode_picture(paint_sample(picture_bounds, Backdrop::paper, marks).pixmap());
    }

private:
    BrushVariant find_variant(const std::string& brush_name, const std::string& name) const {
        for (const BrushSource& brush : brushes_) {
            for (const BrushVariant& variant : brush.variants) {
                if (brush.name == brush_name && variant.name == name) return variant;
            }
        }
        throw SourceError("a look names the unknown brush " + brush_name + "/" + name);
    }

    // Fills the shared grain buffer and no member, so it has to run before the picture is painted.
    void load_paper(const std::string& name) const {
        const Resource* paper = papers_.find_named(paper_type, name);
        if (!paper) throw SourceError("a look names the unknown paper " + name);
        grain_buffer() = Grain::make(read_paper_record(*paper).value()).value();
    }

    std::vector<BrushSource> brushes_;
    ResourceMap papers_;
    BrushVariant variant_;
    Pixel colour_ = black_pixel;
};

}  // namespace

void pack_looks(const Path& sources, ResourceMap& file) {
    LookPainter painter(sources);
    const toml::table looks = read_source(sources / "libraries/looks.toml");
    for (const auto& [name, node] : entries_in_order(looks)) {
        const toml::table& look = table_of(*node);
        allow_only(look, {"script", "sample", "ground"});
        const Bytes script = write_script(required<std::string>(look, "script"), name);
        const SampleStroke sample{
            .points = points_of(required<std::string>(look, "sample")),
            .background_kind = BackgroundKind::colour_a,
            .background_colour_a = static_cast<Pixel>(value_or<int>(look, "ground", white_pixel))};

        // This id ties the three resources together, so the chain must be added first.
        const int id = add_chain(file, look_chain, name, split_script(script)).value();
        file.put({look_picture_type, id, name, painter.paint(script)});
        file.put({sample_stroke_type, id, name, write_sample_stroke(sample)});
    }
}

void pack_sessions(const Path& sources, ResourceMap& file) {
    const toml::table sessions = read_source(sources / "libraries/sessions.toml");
    for (const auto& [name, node] : entries_in_order(sessions)) {
        const toml::table& session = table_of(*node);
        allow_only(session, {"script", "file"});
        // A file takes the place of a script given here. With neither, the text is empty and the
        // chain holds one empty piece.
        std::string text = value_or<std::string>(session, "script", "");
        if (session.contains("file"))
            text = as_text(read_file(sources / "libraries" / required<std::string>(session, "file")).value());
        add_chain(file, session_chain, name, split_script(write_script(text, name)));
    }
}

}  // namespace velloro
