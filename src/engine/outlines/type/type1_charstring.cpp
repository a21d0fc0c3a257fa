// Running the program that draws a Type 1 glyph. Hints are passed over.
#include "engine/outlines/type/type1_font.h"

namespace velloro {
namespace {

constexpr size_t max_operands = 36;
constexpr int max_nested_calls = 10;
// Far beyond any real glyph; subroutines that call one another many times over would otherwise never end.
constexpr int max_steps = 50'000;
// Counts points after curves are flattened, as a few bytes of curve can make many. It is tested
// before each step, so the last step may go past it.
constexpr size_t max_points = 200'000;

constexpr int escape = 12;
// Keeps both kinds of operator in one enum without a clash: 12 followed by 12 is divide, 268.
constexpr int escaped = 256;  // added to the byte that follows an escape

enum Operator {
    vmoveto = 4,
    rlineto = 5,
    hlineto = 6,
    vlineto = 7,
    rrcurveto = 8,
    closepath = 9,
    callsubr = 10,
    end_subr = 11,
    hsbw = 13,
    rmoveto = 21,
    hmoveto = 22,
    vhcurveto = 30,
    hvcurveto = 31,
    seac = escaped + 6,
    sbw = escaped + 7,
    divide = escaped + 12,
    callothersubr = escaped + 16,
    pop = escaped + 17,
};

// The subroutines, and the "other" ones behind them, that every font uses for flex: a shallow pair of curves whose
// points come as seven moves.
enum FlexCall { end_flex = 0, begin_flex = 1, flex_point = 2 };
constexpr size_t flex_moves = 7;

// An operator that is not listed needs nothing, so hints pass the check whatever is on the stack.
constexpr size_t operands_needed(int op) {
    switch (op) {
    case vmoveto:
    case hmoveto:
    case hlineto:
    case vlineto:
    case callsubr: return 1;
    case rlineto:
    case rmoveto:
    case hsbw:
    case divide:
    case callothersubr: return 2;
    case vhcurveto:
    case hvcurveto:
    case sbw: return 4;
    case seac: return 5;
    case rrcurveto: return 6;
    default: return 0;
    }
}

// In font units.
struct Offset {
    double x = 0;
    double y = 0;

    Offset operator+(Offset other) const { return {x + other.x, y + other.y}; }
};

// A glyph made of two others, which it names by their standard codes.
struct Accented {
    int64_t base_code;
    int64_t accent_code;
    Offset accent_offset;
};

// The first byte, 32 or more, says how many follow. 139 alone is 0; 247 then 0 is 108, and 250
// then 255 is 1131; 251 then 0 is -108; 255 is followed by a whole 32-bit number.
int32_t read_number(int first, ByteReader& code) {
    if (first <= 246) return first - 139;
    if (first <= 250) return (first - 247) * 256 + code.u8() + 108;
    if (first <= 254) return -(first - 251) * 256 - code.u8() - 108;
    return code.i32();
}

class Interpreter {
public:
    Interpreter(const Type1Font& font, const GlyphTransform& transform) : font_(font), transform_(transform) {}

    // False when the glyph has to be abandoned.
    bool run(const Charstring& charstring, int depth = 0) {
        // The glyph itself runs at depth 0, so ten calls may be open at once and an eleventh
        // fails. A subroutine that the font left empty fails here too.
        if (!charstring || depth > max_nested_calls) return false;
        for (ByteReader code(*charstring); code.remaining() > 0;) {
            // Both counts belong to the interpreter, not to one run, so they add up over all
            // nested calls.
            if (++steps_ > max_steps || builder_.point_count() > max_points) return false;
            const int byte = code.u8();
            // Ends only this run: the caller goes on with the byte after its call, and with the
            // same stack.
            if (byte == end_subr) break;
            const bool done = byte >= ' '      ? push(read_number(byte, code))
                              : byte == escape ? execute(escaped + code.u8(), depth)
                                               : execute(byte, depth);
            // A number or an escape cut off by the end of the data still yields a value; only the
            // reader's state tells.
            if (!done || !code.ok()) return false;
        }
        return true;
    }

    const std::optional<Accented>& accented() const { return accented_; }
    Glyph take_glyph() { return {builder_.take_outlines(), metrics_, skipped_call_}; }

private:
    bool push(int64_t value) {
        stack_.push_back(value);
        return stack_.size() <= max_operands;
    }

    static int64_t take_last(std::vector<int64_t>& stack) {
        const int64_t value = stack.back();
        stack.pop_back();
        return value;
    }

    bool execute(int op, int depth) {
        // The one check that lets the cases below, and draw, read their operands without looking
        // at the size of the stack.
        if (stack_.size() < operands_needed(op)) return false;
        switch (op) {
        case callsubr: return call_subroutine(take_last(stack_), depth);
        case callothersubr: return call_other_subroutine();
        // With nothing handed back, a pop is passed over and the glyph goes on.
        case pop: return returned_.empty() || push(take_last(returned_));
        case divide: return divide_operands();
        default:
            // Hints and unknown operators match no case in draw, so all they do is clear the
            // stack.
            draw(op);
            stack_.clear();
            return true;
        }
    }

    void draw(int op) {
        // Operands count from 1 at the bottom of the stack, in the order in which the charstring
        // gives them.
        const auto o = [&](int n) { return static_cast<double>(stack_[n - 1]); };
        switch (op) {
        case hsbw: return set_metrics({o(1), 0}, {o(2), 0});
        case sbw: return set_metrics({o(1), o(2)}, {o(3), o(4)});
        case rmoveto: return move({o(1), o(2)});
        case hmoveto: return move({o(1), 0});
        case vmoveto: return move({0, o(1)});
        case rlineto: return builder_.line_to(advance({o(1), o(2)}));
        case hlineto: return builder_.line_to(advance({o(1), 0}));
        case vlineto: return builder_.line_to(advance({0, o(1)}));
        case rrcurveto: return curve({o(1), o(2)}, {o(3), o(4)}, {o(5), o(6)});
        case vhcurveto: return curve({0, o(1)}, {o(2), o(3)}, {o(4), 0});
        case hvcurveto: return curve({o(1), 0}, {o(2), o(3)}, {0, o(4)});
        case closepath: return builder_.close();
        // With a side bearing of 50, a first operand of 30 and a second of 200, the accent moves
        // right by 50 + 200 - 30 = 220. The values are copied out because the stack is cleared
        // straight after.
        case seac: accented_ = {stack_[3], stack_[4], {side_bearing_.x + o(2) - o(1), o(3)}};
        }
    }

    bool divide_operands() {
        const int64_t divisor = take_last(stack_);
        if (divisor != 0) stack_.back() /= divisor;
        return divisor != 0;
    }

    bool call_subroutine(int64_t index, int depth) {
        // Calls 0 to 2 are taken as flex whatever the font holds under those numbers, so its own
        // subroutines there are not run.
        if (is_flex_call(index)) {
            call_flex(index);
            stack_.clear();
            return true;
        }
        if (index >= 0 && index < std::ssize(font_.subrs)) return run(font_.subrs[index], depth + 1);
        // The glyph is still drawn, but is reported as damaged.
        skipped_call_ = true;
        return true;
    }

    // The "other" subroutines are PostScript. But for flex they concern hints, and hand their arguments back.
    bool call_other_subroutine() {
        // The index lies on top and the count beneath it, so the order of these two matters.
        const int64_t index = take_last(stack_), count = take_last(stack_);
        if (count < 0 || count > std::ssize(stack_)) return false;
        returned_.clear();
        // Reverses the arguments, so that pops bring them back in their first order: 10 20 is kept
        // as 20 10, and the first pop gives 10.
        for (int64_t i = 0; i < count; ++i) returned_.push_back(take_last(stack_));
        if (is_flex_call(index)) call_flex(index);
        return true;
    }

    static bool is_flex_call(int64_t index) { return index >= end_flex && index <= flex_point; }

    void call_flex(int64_t call) {
        if (call == begin_flex) flex_.emplace();
        // A flex_point call needs nothing done, as the move before it has already been kept.
        if (call != end_flex || !flex_) return;
        // The first move leads to a reference point, which is not drawn.
        if (const std::vector<Offset>& moves = *flex_; moves.size() == flex_moves) {
            // The second move starts from the reference point, so the two are added: (50, 0) then
            // (-30, 5) puts the first control at (20, 5) from where the flex began. With fewer
            // than seven moves nothing is drawn and the current point stays.
            curve(moves[0] + moves[1], moves[2], moves[3]);
            curve(moves[4], moves[5], moves[6]);
        }
        flex_.reset();
    }

    void set_metrics(Offset side_bearing, Offset advance) {
        // The first move of the glyph is relative to its side bearing, not to its origin. The side
        // bearing is also kept by itself, as seac needs it.
        current_ = side_bearing_ = side_bearing;
        metrics_ = {transform_.vector(side_bearing.x, side_bearing.y), transform_.vector(advance.x, advance.y)};
    }

    // Moves the current point as well as returning it, so it has to be called exactly once for
    // each offset, in drawing order.
    FixedPoint advance(Offset by) {
        current_ = current_ + by;
        return transform_.point(current_.x, current_.y);
    }

    void move(Offset by) {
        // During a flex the current point stays where it was: call_flex goes through the kept
        // moves later, and would otherwise count them twice.
        if (!flex_) {
            builder_.move_to(advance(by));
        } else if (flex_->size() < flex_moves) {
            flex_->push_back(by);
        }
    }

    void curve(Offset first, Offset second, Offset third) {
        // The first two are worked out ahead of the call, because C++ does not fix the order in
        // which arguments are evaluated.
        const FixedPoint p1 = advance(first), p2 = advance(second);
        builder_.curve_to(p1, p2, advance(third));
    }

    const Type1Font& font_;
    GlyphTransform transform_;
    GlyphBuilder builder_;
    GlyphMetrics metrics_;
    std::vector<int64_t> stack_;
    std::vector<int64_t> returned_;  // by an "other" subroutine, for pop
    std::optional<std::vector<Offset>> flex_;
    std::optional<Accented> accented_;
    Offset side_bearing_;
    Offset current_;
    int steps_ = 0;
    bool skipped_call_ = false;
};

// Nothing when it is missing, faulty or itself made of parts.
std::optional<Glyph> draw_part(const Type1Font& font, int64_t code, const GlyphTransform& transform) {
    Interpreter interpreter(font, transform);
    // The code is an operand from the charstring and may be any number, so it is checked before it
    // is used as an index.
    if (code < 0 || code >= std::ssize(font.charstrings_by_std_code)) return {};
    if (!interpreter.run(font.charstrings_by_std_code[code]) || interpreter.accented()) return {};
    return interpreter.take_glyph();
}

// Runs the glyph, and where that names two parts, runs each in an interpreter of its own and joins
// their outlines to whatever the glyph drew itself. If either part cannot be drawn, nothing of the
// glyph is kept.
Glyph run_type1_charstring(const Type1Font& font, const Charstring& charstring, const GlyphTransform& transform) {
    Interpreter interpreter(font, transform);
    if (!interpreter.run(charstring)) return {.damaged = true};
    Glyph glyph = interpreter.take_glyph();
    const std::optional<Accented>& accented = interpreter.accented();
    if (!accented) return glyph;

    std::optional<Glyph> base = draw_part(font, accented->base_code, transform);
    std::optional<Glyph> accent = draw_part(font, accented->accent_code, transform);
    if (!base || !accent) return {.damaged = true};
    // Both parts are already placed at the pen, so the accent moves by a vector, without the
    // translation.
    const FixedPoint offset = transform.vector(accented->accent_offset.x, accented->accent_offset.y);
    for (Outline& outline : accent->outlines) translate_outline(outline, offset);
    glyph.outlines.splice(glyph.outlines.end(), base->outlines);
    glyph.outlines.splice(glyph.outlines.end(), accent->outlines);
    // The advance and side bearing are those of the base, not those that the accented glyph set.
    return {std::move(glyph.outlines), base->metrics, glyph.damaged || base->damaged || accent->damaged};
}

}  // namespace

std::optional<Glyph> type1_glyph_outline(const Type1Font& font, uint8_t code, FixedPoint pen, Fixed height) {
    if (!font.charstrings_by_char[code]) return {};
    const auto& m = font.font_matrix;
    const double em = fixed_to_real(height), x = fixed_to_real(pen.x), y = fixed_to_real(pen.y);
    // The signs of the y terms turn the font's upward y downward. With m[0] at 0.001 and a height
    // of 20, an advance of 500 units is 10 pixels.
    return run_type1_charstring(font, font.charstrings_by_char[code],
                                {m[0] * em, -m[1] * em, m[2] * em, -m[3] * em, x + m[4] * em, y - m[5] * em});
}

}  // namespace velloro
