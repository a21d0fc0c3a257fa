#include "engine/outlines/eps_import.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "engine/outlines/flatten.h"
#include "engine/outlines/subpath_nesting.h"
#include "engine/outlines/text_cursor.h"
#include "resources/outlines/eps.h"

namespace velloro {
namespace {

constexpr size_t max_line_length = 510;
constexpr size_t max_operands = 32;
constexpr size_t max_digits = 4;  // before the point, and after it

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// Empty when there is none. A name may end in "*", as "f*" does, the even-odd fill.
std::string_view eps_read_name(TextCursor& text) {
    if (!is_letter(text.peek()) && text.peek() != '*') return {};
    const std::string_view start = text.rest();
    text.take(1);
    const size_t length = 1 + text.take_while([](char c) { return is_letter(c) || is_digit(c); }).size();
    return start.substr(0, length + (length > 1 || start[0] != '*' ? text.skip("*") : 0));
}

std::optional<Fixed> eps_read_number(TextCursor& text) {
    TextCursor ahead = text;
    const bool negative = ahead.skip("-");
    const std::string_view whole = ahead.take_while(is_digit);
    const std::string_view fraction = ahead.skip(".") ? ahead.take_while(is_digit).substr(0, max_digits) : "";
    if (whole.size() > max_digits || (whole.empty() && fraction.empty())) return {};

    int denominator = 1;
    for (size_t i = 0; i < fraction.size(); ++i) denominator *= 10;
    const Fixed value = to_fixed(decimal_value(whole)) + FixRatio(decimal_value(fraction), denominator);
    text = ahead;
    text.skip_blanks();
    return negative ? -value : value;
}

// What the program that wrote a file means for its reading.
struct Dialect {
    std::string_view creator;
    bool starts_at_once = false;  // its paths come without an EndSetup comment before them
    enum class Holes { by_nesting, by_black_ink, by_grey_or_direction } holes = Holes::by_nesting;
    bool has_spot_colours = false;
};

constexpr Dialect dialects[] = {
    {.creator = "LetraStudio", .starts_at_once = true},
    {.creator = "FreeHand", .has_spot_colours = true},
    {.creator = "ColorStudio", .starts_at_once = true},
    {.creator = "Velloro", .starts_at_once = true, .holes = Dialect::Holes::by_black_ink},
};

Dialect read_creator(TextCursor text) {
    const std::string_view name = eps_read_name(text);
    for (const Dialect& dialect : dialects) {
        if (equal_ignoring_case(name, dialect.creator)) return dialect;
    }
    text.skip_blanks();
    if (equal_ignoring_case(name, "Adobe") && equal_ignoring_case(eps_read_name(text), "Illustrator")) {
        text.take(std::string_view("(TM) ").size());
        if (text.peek() == '3') return {.holes = Dialect::Holes::by_grey_or_direction};
    }
    return {};
}

enum class Action {
    move,
    line,
    curve,
    curve_from_current,
    curve_to_end,
    rectangle,
    close,
    new_path,
    paint,
    close_and_paint,
    paint_once,
    grey,
    process_colour,
    tinted_colour,
    spot_colour,
    direction,
    transform,
    save_state,
    restore_state,
    other_state,
};

constexpr int any_count = -1;

struct EpsOperator {
    std::string_view names;  // each between blanks
    int operands;
    Action action;
    FillRule rule = FillRule::nonzero;  // of a painting operator
};

constexpr EpsOperator operators[] = {
    {" m moveto ", 2, Action::move},
    {" l L lineto ", 2, Action::line},
    {" c C curveto ", 6, Action::curve},
    {" v V ", 4, Action::curve_from_current},
    {" y Y ", 4, Action::curve_to_end},
    {" re ", 4, Action::rectangle},
    {" h closepath ", any_count, Action::close},
    {" n N newpath ", any_count, Action::new_path},
    {" F S B ", any_count, Action::paint},
    {" eofill B* ", any_count, Action::paint, FillRule::even_odd},
    {" f s b W ", any_count, Action::close_and_paint},
    {" f* b* W* ", any_count, Action::close_and_paint, FillRule::even_odd},
    {" fill stroke ", any_count, Action::paint_once},
    {" g G setgray ", 1, Action::grey},
    {" k K setcmykcolor LScmyk ", 4, Action::process_colour},
    {" x X ", 6, Action::tinted_colour},
    {" setcolor ", any_count, Action::spot_colour},
    {" D ", 1, Action::direction},
    {" cm ", 6, Action::transform},
    {" q ", any_count, Action::save_state},
    {" Q ", any_count, Action::restore_state},
    {" i setflat j setlinejoin J setlinecap w setlinewidth M setmiterlimit setrgbcolor ", any_count,
     Action::other_state},
};

const EpsOperator* find_operator(std::string_view name) {
    const std::string word = ' ' + std::string(name) + ' ';
    for (const EpsOperator& entry : operators) {
        if (entry.names.find(word) != entry.names.npos) return &entry;
    }
    return nullptr;
}

// What `cm` makes of the drawing's coordinates: (a x + c y + e, b x + d y + f).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // This one first, then `o`.
    Transform then(const Transform& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,       c * o.a + d * o.c,
                c * o.b + d * o.d, e * o.a + f * o.c + o.e, e * o.b + f * o.d + o.f};
    }

    FixedPoint apply(Fixed x, Fixed y) const {
        const double u = fixed_to_real(x), v = fixed_to_real(y);
        return {real_to_fixed(a * u + c * v + e), real_to_fixed(b * u + d * v + f)};
    }
};

// The bar of an import goes by the bytes read. The bytes of a fill stand for its reading and its nesting together: its
// reading moves the bar through a share of them, and its nesting through the rest, nearer the end the longer it runs.
// Every so many bytes, it asks whether to stop.
class ImportProgress {
public:
    ImportProgress(Progress& progress, size_t size) : progress_(progress), size_(static_cast<double>(size)) {}

    // At the start of each line, with the edges of the fill being read so far. True where the import is to stop.
    bool line(size_t at, size_t end, uint64_t fill_edges) {
        line_end_ = end;
        if (fill_edges == 0) fill_start_ = at;
        if (at < next_show_) return false;
        next_show_ = at + show_every;
        show(value_at(static_cast<double>(fill_start_) + reading_share * static_cast<double>(at - fill_start_)));
        if (at < next_ask_) return false;
        next_ask_ = at + ask_every;
        return progress_.stop_requested();
    }

    // The nesting of the fill, on the line last begun, from where the bar is to the line's end.
    NestingWork nesting(uint64_t fill_edges) {
        const NestingStretch stretch{shown_, value_at(static_cast<double>(line_end_)),
                                     expected_nesting_work(fill_edges)};
        fill_start_ = line_end_;
        shown_ = stretch.to;
        return NestingWork(progress_, stretch);
    }

private:
    // Of a fill's bytes, those its reading moves the bar through: nesting a large fill takes about as long as reading
    // it, or far longer, and the bar had best be short of half way when a long nesting has run two seconds, so that the
    // delayed dialog shows.
    static constexpr double reading_share = 0.1;
    // About a millisecond's reading.
    static constexpr size_t ask_every = 16384;
    // The bar moves on every so many bytes, not at every line: working out where it is costs as much as reading a
    // short line.
    static constexpr size_t show_every = 1024;

    int value_at(double bytes) const { return static_cast<int>(std::clamp(bytes / size_, 0.0, 1.0) * progress_full); }
    void show(int value) {
        if (value > shown_) progress_.update(shown_ = value);
    }

    Progress& progress_;
    double size_;
    size_t fill_start_ = 0, line_end_ = 0;  // in bytes of the file
    size_t next_show_ = 0, next_ask_ = ask_every;
    int shown_ = 0;
};

class EpsParser {
public:
    EpsParser(int picture_height, OutlineList& outlines, ImportProgress& progress)
        : bottom_(to_fixed(picture_height - 1)), outlines_(outlines), progress_(progress) {}

    Result<void> parse_line(TextCursor line) {
        line.skip_blanks();
        if (in_spot_list_) {
            in_spot_list_ = line.peek() != ']';
            return {};
        }
        // Numbers at the end of a line wait there for their operator, which a writer may wrap onto the next line; a
        // line that is passed over takes them with it.
        if (!std::exchange(operands_carried_, false)) operands_.clear();
        carried_ = operands_.size();
        for (;; line.skip_blanks()) {
            if (!read_operands(line)) {
                operands_carried_ = true;
                return {};
            }
            if (line.skip("%")) return line.skip("%") ? parse_comment(line) : Result<void>{};
            if (line.skip("/") || !paths_enabled_) {
                in_spot_list_ = dialect_.has_spot_colours && equal_ignoring_case(eps_read_name(line), "spots") &&
                                line.skip_past("[");
                break;
            }
            if (skip_bracket(line)) continue;
            const std::string_view name = eps_read_name(line);
            if (name.empty()) break;
            if (const EpsOperator* known = find_operator(name)) {
                if (!bbox_seen_ && needs_bounding_box(*known)) return EpsError::no_bounding_box;
                if (take_operands(*known)) carry_out(*known);
            }
            clear_operands();
        }
        return {};
    }

    // The subpaths that were finished but never painted.
    void finish() { nest_fill(); }

    // The edges of the fill being read, and of its open subpath.
    uint64_t fill_edges() const { return fill_edges_ + path_.size(); }
    // A nesting was asked to stop, after which no fill is nested.
    bool stopped() const { return stopped_; }

private:
    // A string counts as a zero. False when nothing follows on the line.
    bool read_operands(TextCursor& line) {
        for (;; line.skip_blanks()) {
            const std::optional<Fixed> number = eps_read_number(line);
            if (!number && !line.skip("(")) return !line.at_end();
            if (!number && !line.skip_past(")")) {
                clear_operands();
                return false;
            }
            push_operand(number.value_or(0));
        }
    }

    // When there are too many, those of earlier lines make room first.
    void push_operand(Fixed value) {
        if (operands_.size() == max_operands && carried_ > 0) {
            operands_.erase(operands_.begin());
            --carried_;
        }
        if (operands_.size() < max_operands) operands_.push_back(value);
    }

    void clear_operands() {
        operands_.clear();
        carried_ = 0;
    }

    bool skip_bracket(TextCursor& line) {
        if (std::string_view("[]{}<>").find(line.peek()) == std::string_view::npos) return false;
        const bool ends_array = line.take(1) == "]";
        line.skip_blanks();
        TextCursor ahead = line;
        if (!(dialect_.has_spot_colours && ends_array && eps_read_name(ahead) == "setcolor")) clear_operands();
        return true;
    }

    Result<void> parse_comment(TextCursor line) {
        const std::string_view name = eps_read_name(line);
        line.take(1);
        line.skip_blanks();
        if (equal_ignoring_case(name, "EndSetup")) {
            paths_enabled_ = true;
        } else if (equal_ignoring_case(name, "Creator")) {
            dialect_ = read_creator(line);
            paths_enabled_ |= dialect_.starts_at_once;
        } else if (equal_ignoring_case(name, "BoundingBox")) {
            for (int i = 0; i < 4; ++i) {
                if (!eps_read_number(line)) return EpsError::no_bounding_box;
            }
            bbox_seen_ = true;
        }
        return {};
    }

    // An operator takes the operands of its own line, which must not be too many; those that earlier lines left only
    // make up what these lack, the nearest first.
    bool has_operands_for(const EpsOperator& entry) const {
        if (entry.operands == any_count) return true;
        const size_t wanted = entry.operands;
        return operands_.size() >= wanted && operands_.size() - carried_ <= wanted;
    }

    // Leaves only the operator's own operands.
    bool take_operands(const EpsOperator& entry) {
        if (!has_operands_for(entry)) return false;
        if (entry.operands != any_count) operands_.erase(operands_.begin(), operands_.end() - entry.operands);
        return true;
    }

    bool needs_bounding_box(const EpsOperator& entry) const {
        switch (entry.action) {
        case Action::direction:
        case Action::transform:
        case Action::save_state:
        case Action::restore_state: return false;
        case Action::spot_colour: return dialect_.has_spot_colours && (operands_.size() == 2 || operands_.size() == 4);
        case Action::process_colour:
        case Action::tinted_colour: return has_operands_for(entry);
        default: return true;
        }
    }

    // The nth pair of operands, in the picture's coordinates.
    FixedPoint point(int n) const { return picture_point(operands_[2 * n], operands_[2 * n + 1]); }

    FixedPoint picture_point(Fixed x, Fixed y) const {
        const FixedPoint drawn = transform_.apply(x, y);
        return {drawn.x, subtract_saturated(bottom_, drawn.y)};
    }

    void carry_out(const EpsOperator& entry) {
        switch (entry.action) {
        case Action::move: return move_to(point(0));
        case Action::line: return line_to(point(0));
        case Action::curve: return curve_to(point(0), point(1), point(2));
        case Action::curve_from_current: return curve_to(current_, point(0), point(1));
        case Action::curve_to_end: return curve_to(point(0), point(1), point(1));
        case Action::rectangle: return rectangle();
        case Action::close: return close();
        case Action::new_path: return new_path();
        case Action::paint: return paint(entry.rule);
        case Action::close_and_paint: close(); return paint(entry.rule);
        case Action::paint_once: return paint_once();
        case Action::transform: return transform();
        case Action::save_state: return saved_transforms_.push_back(transform_);
        case Action::restore_state: return restore_transform();
        default: return set_graphics_state(entry.action);
        }
    }

    void transform() {
        const auto o = [&](int n) { return fixed_to_real(operands_[n]); };
        transform_ = Transform{o(0), o(1), o(2), o(3), o(4), o(5)}.then(transform_);
    }

    // Only what a save put by.
    void restore_transform() {
        if (saved_transforms_.empty()) return;
        transform_ = saved_transforms_.back();
        saved_transforms_.pop_back();
    }

    void set_graphics_state(Action action) {
        if (dialect_.holes == Dialect::Holes::by_grey_or_direction) {
            if (action == Action::grey) hole_ = operands_[0] == 0;
            if (action == Action::direction) choose_hole(operands_[0], fixed_one);
        } else if (dialect_.holes == Dialect::Holes::by_black_ink) {
            if (action == Action::process_colour) choose_hole(operands_[3], 0);
            if (action == Action::tinted_colour) choose_hole(FixMul(operands_[3], fixed_one - operands_[5]), 0);
        }
    }

    // Only the values 0 and 1.0 decide.
    void choose_hole(Fixed value, Fixed hole_value) {
        if (value == 0 || value == fixed_one) hole_ = value == hole_value;
    }

    void move_to(FixedPoint point) {
        if (!path_.empty()) {
            close();
            finish_subpath();
        }
        path_ = {current_ = point};
        closed_ = false;
    }

    // From its corner along the width, then the height.
    void rectangle() {
        const Fixed x = operands_[0], y = operands_[1];
        const Fixed far_x = add_saturated(x, operands_[2]), far_y = add_saturated(y, operands_[3]);
        move_to(picture_point(x, y));
        line_to(picture_point(far_x, y));
        line_to(picture_point(far_x, far_y));
        line_to(picture_point(x, far_y));
        close();
    }

    void line_to(FixedPoint end) {
        if (!path_.empty()) curve_to(path_.back(), end, end);
    }

    void curve_to(FixedPoint p1, FixedPoint p2, FixedPoint end) {
        if (path_.empty()) return;
        flatten_eps_bezier(path_, p1, p2, current_ = end);
        closed_ = false;
    }

    void close() {
        if (!path_.empty() && path_.back() != path_.front()) path_.push_back(path_.front());
        closed_ = true;
    }

    void paint(FillRule rule) {
        if (!path_.empty()) finish_subpath();
        nest_fill(rule);
    }

    // A path that is filled and then stroked gives one outline.
    void paint_once() {
        if (!std::exchange(painted_, true)) paint(FillRule::nonzero);
    }

    // The open subpath is dropped; those finished before it come in as they are.
    void new_path() {
        path_.clear();
        painted_ = false;
        nest_fill();
    }

    void finish_subpath() {
        if (closed_) path_.pop_back();
        Outline outline = make_outline(std::exchange(path_, {}));
        if (outline.count() < 3) return;
        if (dialect_.holes == Dialect::Holes::by_nesting) {
            fill_edges_ += static_cast<uint64_t>(outline.count());
            return fill_.push_back(std::move(outline));
        }
        outline.selected = true;
        outline.polarity = hole_;
        outlines_.push_back(std::move(outline));
    }

    // Several shapes may share one fill: which are holes shows only once all are there. Subpaths that are never painted
    // have no rule of their own, and nest by the even-odd one.
    void nest_fill(FillRule rule = FillRule::even_odd) {
        if (fill_.empty() || stopped_) return;
        NestingWork work = progress_.nesting(std::exchange(fill_edges_, 0));
        std::optional<OutlineList> nested = nest_subpaths(std::exchange(fill_, {}), rule, work);
        stopped_ = !nested;
        if (stopped_) return;
        set_all_selected(*nested, true);
        outlines_.splice(outlines_.end(), *nested);
    }

    Fixed bottom_;
    OutlineList& outlines_;
    ImportProgress& progress_;
    Dialect dialect_;
    std::vector<Fixed> operands_;
    bool operands_carried_ = false;  // the last line was read to its end
    size_t carried_ = 0;             // of the operands, those that earlier lines left
    Transform transform_;
    std::vector<Transform> saved_transforms_;  // by `q`, for `Q`
    std::vector<FixedPoint> path_;             // the open subpath, flattened
    std::vector<Outline> fill_;                // the finished subpaths of the path being built, when nesting decides
    uint64_t fill_edges_ = 0;                  // of those subpaths
    FixedPoint current_;
    bool closed_ = false;  // then the subpath ends with its first point
    bool hole_ = false;    // the next subpath to be finished gets polarity, when colours or directions decide
    bool painted_ = false;
    bool paths_enabled_ = false;
    bool bbox_seen_ = false;
    bool in_spot_list_ = false;
    bool stopped_ = false;
};

}  // namespace

EpsImport read_eps_paths(std::string_view file, int picture_height, Progress& progress) {
    const ProgressScope scope(progress, Message::importing_paths);
    EpsImport import;
    ImportProgress shown(progress, file.size());
    EpsParser parser(picture_height, import.outlines, shown);
    bool stopped = false;
    for (TextCursor text(file); import.status && !stopped && !text.at_end(); text.take_while(is_line_end)) {
        const size_t at = file.size() - text.rest().size();
        const std::string_view line = text.take_to_line_end();
        stopped = shown.line(at, at + line.size(), parser.fill_edges());
        if (!stopped)
            import.status = line.size() > max_line_length ? EpsError::long_line : parser.parse_line(TextCursor(line));
        stopped |= parser.stopped();
    }
    if (!stopped) parser.finish();
    // A stop keeps nothing, and says nothing.
    if (stopped || parser.stopped()) return {.status = Failure{}};
    if (import.status && import.outlines.empty()) import.status = EpsError::no_paths;
    return import;
}

}  // namespace velloro
