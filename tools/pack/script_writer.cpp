/*
 * Turns lines of text into the bytes of a script, record by record. write_script cuts each line
 * into words and hands them to a ScriptWriter, whose write_line either expands a shorthand or
 * encodes a plain record by its layout. Words are taken off the front of a queue, and both ways
 * end in write_record. The offset, the jitter and the dice live in the writer, so that a repeat
 * can move the points of the line it runs. Bad values surface as a logic_error, to which
 * write_script adds the line's number.
 */
#include "pack/script_writer.h"

#include <cmath>
#include <deque>
#include <iomanip>
#include <map>
#include <numbers>
#include <random>
#include <sstream>

#include "engine/libraries/script_format.h"
#include "engine/outlines/outline_block.h"
#include "sources/source.h"

namespace velloro {
namespace {

constexpr double point_distance = 3;  // pixels between the points of a curve

using Words = std::deque<std::string>;

// The key is the enumerator's own spelling. Sliders and settings share one map, so a name must not
// occur in both enums.
#define NAMED(type, name) \
    { #name, static_cast < int>(type::name) }
const std::map<std::string, int> parameter_names = {
    NAMED(ScriptSlider, strength_a),
    NAMED(ScriptSlider, strength_b),
    NAMED(ScriptSlider, paper_scale),
    NAMED(ScriptSlider, scatter),
    NAMED(ScriptSlider, spacing),
    NAMED(ScriptSlider, carry_over),
    NAMED(ScriptSlider, pick_up),
    NAMED(ScriptSlider, wet_setting),
    NAMED(ScriptSlider, log_size),
    NAMED(ScriptSlider, log_spread),
    NAMED(ScriptSlider, start_angle),
    NAMED(ScriptSlider, squeeze),
    NAMED(ScriptSlider, lightness_variability),
    NAMED(ScriptSlider, hue_variability),
    NAMED(ScriptSlider, saturation_variability),
    NAMED(ScriptSlider, diffusion_radius),
    NAMED(ScriptSetting, method),
    NAMED(ScriptSetting, paper_inverted),
    NAMED(ScriptSetting, colour_input),
    NAMED(ScriptSetting, build_dabs),
    NAMED(ScriptSetting, pause),
};
#undef NAMED

struct Knot {
    double x = 0;
    double y = 0;
    double pressure = -1;  // negative when it is not given
};

std::string take(Words& words) {
    if (words.empty()) throw std::invalid_argument("a value is missing");
    std::string word = std::move(words.front());
    words.pop_front();
    return word;
}

double take_number(Words& words) {
    const std::string word = take(words);
    return word.starts_with('#') ? std::stoi(word.substr(1), nullptr, 16) : std::stod(word);
}

Knot take_knot(Words& words) {
    Knot knot;
    // X and Y must both be there, while a missing third number leaves the pressure at -1. The step
    // and the jitter of a repeat are read here too.
    if (std::sscanf(take(words).c_str(), "%lf,%lf,%lf", &knot.x, &knot.y, &knot.pressure) < 2) {
        throw std::invalid_argument("a point is X,Y");
    }
    return knot;
}

// A Catmull-Rom curve.
std::vector<Knot> curve_through(const std::vector<Knot>& knots, bool closed) {
    const int count = std::ssize(knots);
    // Beyond the ends a closed curve wraps around, so that -1 is the last knot, and an open one
    // repeats its end knot. An open curve needs at least one knot, for the clamp and for
    // knots.back().
    const auto knot = [&](int i) { return knots[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    std::vector<Knot> curve;
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        const Knot a = knot(i - 1), b = knot(i), c = knot(i + 1), d = knot(i + 2);
        // Knots 10 pixels apart give 1 + 3 = 4 steps of about 2.5 pixels. The 1 keeps knots that
        // coincide from dividing by zero.
        const int steps = 1 + static_cast<int>(std::hypot(c.x - b.x, c.y - b.y) / point_distance);
        // The end of a span is left out, because the next span starts on it; only an open curve
        // has to add its last knot afterwards.
        for (int step = 0; step < steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            const auto along = [&](double Knot::*v) {
                const double cubic = 3 * (b.*v - c.*v) + d.*v - a.*v, square = 2 * a.*v - 5 * b.*v + 4 * c.*v - d.*v;
                return b.*v + t * (c.*v - a.*v + t * (square + t * cubic)) / 2;
            };
            curve.push_back({along(&Knot::x), along(&Knot::y), std::lerp(b.pressure, c.pressure, t)});
        }
    }
    if (!closed) curve.push_back(knots.back());
    return curve;
}

// Twelve bytes: sign and exponent, two zero bytes, and a 64-bit mantissa with its top bit set. For
// 1, frexp gives 0.5 and the exponent 1, so the mantissa is 2^63 and the exponent field 16383.
// Zero has no top bit, and its exponent field is 0.
void write_extended(ByteWriter& out, double value) {
    int exponent = 0;
    const auto mantissa = static_cast<uint64_t>(std::ldexp(std::frexp(std::abs(value), &exponent), 64));
    out.u16((value < 0 ? 0x8000 : 0) | (value == 0 ? 0 : exponent + 16382));
    out.zeros(2);
    out.u32(static_cast<int64_t>(mantissa >> 32));
    out.u32(static_cast<uint32_t>(mantissa));
}

void write_field(ByteWriter& out, char field, Words& words) {
    switch (field) {
    // The padding goes by the size of the whole payload so far, which keeps the next field at an
    // even offset.
    case 's': out.pstring(take(words)); return out.zeros(out.size() % 2);
    case 'b': return out.u8(std::lround(take_number(words)));
    case 'w': return out.u16(std::lround(take_number(words)));
    case 'x': return out.u32(real_to_fixed(take_number(words)));
    case 'f': return out.f32(static_cast<float>(take_number(words)));
    case 'e': return write_extended(out, take_number(words));
    case 'c':
    case 'l': return out.u32(std::lround(take_number(words)));
    default: throw std::invalid_argument("use `stroke` or `frisket` for this kind");
    }
}

// Follows the layout letter by letter. An n writes a count, and the letters after it repeat until
// the words run out: with two such letters, 6 words make a count of 3, while 5 words fail in the
// third round, where take finds nothing. From a ? on, the values may be left out.
void write_fields(ByteWriter& out, std::string_view fields, Words& words) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] == 'n') {
            out.u16(words.size() / (fields.size() - i - 1));
            while (!words.empty()) write_fields(out, fields.substr(i + 1), words);
            return;
        }
        if (fields[i] != '?') {
            write_field(out, fields[i], words);
        } else if (words.empty()) {
            return;
        }
    }
}

class ScriptWriter {
public:
    Bytes take_script() { return script_.take(); }

    void write_line(Words words) {
        const std::string name = take(words);
        if (name == "stroke") return write_stroke(words);
        if (name == "frisket" || name == "curved") return write_frisket(words, name == "curved");
        if (name == "repeat") return repeat(words);
        if (name == "size") {
            write_line({"slider/log_size", std::to_string(std::log(take_number(words)))});
            return write_line({"setting/build_dabs", "0"});
        }
        write_plain_record(name, words);
    }

private:
    // The length includes the header. From long_length_mark on, the short field holds just the
    // mark, and the true length follows in 32 bits with 4 added for that extra field.
    void write_record(ScriptKind kind, int param, ByteSpan payload = {}) {
        const size_t length = script_header_size + payload.size();
        script_.u8(static_cast<int>(kind));
        script_.u8(param);
        script_.u16(std::min(length, long_length_mark));
        if (length >= long_length_mark) script_.u32(length + 4);
        script_.bytes(payload);
    }

    void write_plain_record(const std::string& name, Words& words) {
        const size_t slash = std::min(name.find('/'), name.size());
        const std::string param = slash < name.size() ? name.substr(slash + 1) : "0";
        const auto formats = script_formats();
        const auto format = std::find_if(formats.begin(), formats.end(),
                                         [&](const ScriptFormat& f) { return f.name == name.substr(0, slash); });
        if (format == formats.end()) throw std::invalid_argument("'" + name + "' is no kind of record");

        ByteWriter payload;
        write_fields(payload, format->fields(), words);
        if (!words.empty()) throw std::invalid_argument("too many values");
        // A kind's number is its place in script_formats() plus one, so that table must keep the
        // order of ScriptKind. Nothing reaches script_ before this call, so a line that fails here
        // leaves no partial record.
        write_record(static_cast<ScriptKind>(format - formats.begin() + 1),
                     parameter_names.contains(param) ? parameter_names.at(param) : std::stoi(param), payload.take());
    }

    // Up to the next bar. Each point also trembles by a part of the jitter.
    std::vector<Knot> take_knots(Words& words) {
        std::vector<Knot> knots;
        // A jitter of 8,4 lets a point stray by up to 1 pixel each way. Outside a repeat the limit
        // is 0, but random still draws, so an added point shifts the chances of all later lines.
        const double tremble = std::min(jitter_.x, jitter_.y) / 4;
        while (!words.empty() && words.front() != "|") {
            const Knot knot = take_knot(words);
            knots.push_back(
                {knot.x + offset_.x + random(tremble), knot.y + offset_.y + random(tremble), knot.pressure});
        }
        if (knots.empty()) throw std::invalid_argument("points are missing");
        if (!words.empty()) words.pop_front();
        return knots;
    }

    void write_stroke(Words& words) {
        const std::vector<Knot> curve = curve_through(take_knots(words), false);
        ByteWriter run;
        run.u16(curve.size());
        FixedPoint last;
        for (size_t i = 0; i < curve.size(); ++i) {
            const double swell = 0.25 + 0.7 * std::sqrt(std::sin(std::numbers::pi * (i + 0.5) / curve.size()));
            const double pressure = curve[i].pressure < 0 ? swell : curve[i].pressure;
            const FixedPoint point{real_to_fixed(curve[i].x), real_to_fixed(curve[i].y)};
            // These are differences of values already rounded to fixed point, so adding them up
            // gives the points back without drift.
            run.u32(point.x - last.x);
            run.u32(point.y - last.y);
            // The first point carries four full fields after its position, the later ones a byte
            // of ticks and a byte of pressure, where 0.5 becomes 128. A pressure has to lie
            // between 0 and 1 to fit.
            if (i == 0) {
                for (const Fixed field : {0, real_to_fixed(pressure), 0, 0}) run.u32(field);
            } else {
                run.u8(1);  // a tick
                run.u8(std::lround(pressure * 255));
            }
            last = point;
        }
        write_record(ScriptKind::begin_stroke, 0);
        write_record(ScriptKind::stroke_points, PointRun::long_x | PointRun::long_y, run.take());
        write_record(ScriptKind::end_stroke, 0);
    }

    void write_frisket(Words& words, bool curved) {
        ByteWriter payload;
        payload.rect({});
        write_field(payload, 'x', words);

        OutlineList outlines;
        while (!words.empty()) {
            std::vector<FixedPoint> vertices;
            const std::vector<Knot> knots = take_knots(words);
            for (const Knot& knot : curved ? curve_through(knots, true) : knots) {
                vertices.push_back({real_to_fixed(knot.x), real_to_fixed(knot.y)});
            }
            outlines.push_back(make_outline(std::move(vertices)));
        }
        const Bytes block = build_outline_block(outlines).value();
        // The block is in memory order, so it is copied as 32-bit words to take on the payload's
        // order.
        for (ByteReader in(block, memory_order); in.remaining() > 0;) payload.u32(in.u32());
        write_record(ScriptKind::outlines, 0, payload.take());
    }

    // Repeats can be nested: the offset builds on the one outside and returns to it at the end.
    // Only lines that take points are moved; others are just written again.
    void repeat(Words& words) {
        const Knot start = offset_;
        const double count = take_number(words);
        const Knot step = take_knot(words), jitter = take_knot(words);
        for (int i = 0; i < count; ++i) {
            offset_ = {start.x + i * step.x + random(jitter.x), start.y + i * step.y + random(jitter.y)};
            // Set anew each time, because a repeat inside the line clears the jitter when it ends.
            jitter_ = jitter;
            write_line(words);
        }
        offset_ = start;
        jitter_ = {};
    }

    double random(double limit) { return limit * (2.0 * dice_() / dice_.max() - 1); }

    ByteWriter script_;
    Knot offset_, jitter_;
    // Starts from the same seed in every writer, so the same text gives the same bytes.
    std::minstd_rand dice_;
};

}  // namespace

Bytes write_script(std::string_view text, const std::string& origin) {
    ScriptWriter writer;
    std::istringstream lines{std::string(text)};
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        Words words;
        for (std::string word; in >> std::quoted(word) && word != "//";) words.push_back(word);
        try {
            if (!words.empty()) writer.write_line(std::move(words));
        } catch (const std::logic_error& error) {
            throw SourceError(origin + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    return writer.take_script();
}

// Cuts by size alone, so a record may run across two pieces. 70000 bytes make pieces of 32000,
// 32000 and 6000, and an empty script still makes one empty piece. The piece size must be above 0
// for the loop to advance.
std::vector<Bytes> split_script(ByteSpan script, size_t piece_size) {
    std::vector<Bytes> pieces;
    for (size_t start = 0; start < script.size() || pieces.empty(); start += piece_size) {
        const ByteSpan piece = script.subspan(start, std::min(piece_size, script.size() - start));
        pieces.emplace_back(piece.begin(), piece.end());
    }
    return pieces;
}

}  // namespace velloro
