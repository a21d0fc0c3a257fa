// The interpreter of a picture's opcodes.
#include <map>

#include "base/picture/canvas.h"
#include "base/picture/opcodes.h"

namespace velloro {
namespace {

namespace Op = PictureOp;

// Larger tiles are read but not kept, and the pattern's bits are used instead.
constexpr int largest_pattern_side = 256;
constexpr int default_text_size = 12;
constexpr int largest_text_size = 1000;
constexpr int mode_of(Transfer transfer) { return static_cast<int>(transfer); }

// In the order of the low three bits of a shape's opcode, which are cast to it. Values 5 to 7 have
// no name and paint nothing.
enum class Verb { frame, paint, erase, invert, fill };

// The eight colours of version 1 have a bit for each printing ink.
Pixel old_colour(uint32_t code) {
    constexpr uint32_t black = 0x20, yellow = 0x40, magenta = 0x80, cyan = 0x100;
    // An ink takes away its own light, and black takes all three: 0xC0, yellow and magenta, leaves
    // red 255, green 0 and blue 0.
    const auto light_left_by = [&](uint32_t ink) { return code & (ink | black) ? 0 : 255; };
    return make_pixel(light_left_by(cyan), light_left_by(magenta), light_left_by(yellow));
}

// Passes over the data of an opcode that changes nothing here.
void skip_opcode(PictureInput& in, int op) {
    // These lengths must come before the ranges below, some of which contain the same opcodes:
    // 0xA0 has two bytes of data, not a size.
    switch (op) {
    case Op::pen_fraction:
    case Op::character_extra:
    case Op::short_comment: return in.skip(2);
    case Op::space_extra: return in.skip(4);
    case Op::highlight_colour:
    case Op::operand_colour: return in.skip(6);
    case Op::text_ratio: return in.skip(8);
    // A kind of two bytes comes first, then the size of the data.
    case Op::long_comment: in.skip(2); return in.skip(in.u16());
    }
    if ((op >= 0x24 && op <= 0x2F) || (op >= 0x92 && op <= 0xAF)) return in.skip(in.u16());
    if ((op >= 0xD0 && op <= 0xFE) || op >= 0x8100) return in.skip(in.u32());
    // The high byte gives the length in words, so 0x0300 has 6 bytes of data. Opcodes that match
    // nothing here have no data.
    if (op >= 0x0100 && op <= 0x7FFF) in.skip(2 * (op >> 8));
}

// Runs the opcodes in order, keeping the colours, patterns, pen and text settings that later
// drawing uses. Nothing in the data marks where an opcode starts, so a handler must take exactly
// the bytes that belong to its opcode, even when it draws nothing.
class Interpreter {
public:
    Interpreter(PictureInput& input, PictureCanvas& canvas, ShapeRasteriser* rasteriser)
        : in_(input), canvas_(canvas), rasteriser_(rasteriser) {}

    // True only if the end opcode is reached with the input still sound. What was drawn before a
    // failure stays in the image.
    bool run() {
        in_.skip(2);  // the size, of which only the low half is stored
        set_frame(in_.rect());
        // ok() is tested before the opcode is used, because failed input reads as zeros, which
        // would pass for "no operation" without end.
        for (int op = next_opcode(); in_.ok(); op = next_opcode()) {
            if (op == Op::end) return true;
            // set_state and draw read nothing when they refuse an opcode, so the next in turn
            // finds its data untouched.
            if (!set_state(op) && !draw(op)) skip_opcode(in_, op);
        }
        return false;
    }

private:
    // Version 2 begins 0x0011, which reads as "no operation, version" while opcodes are still bytes.
    int next_opcode() {
        if (!word_opcodes_) return in_.u8();
        // Data of odd length is followed by a byte of padding in version 2.
        if (in_.at_odd_position()) in_.skip(1);
        return in_.u16();
    }

    void set_frame(const Rect& frame) {
        // An empty frame would make the canvas divide by zero, so it ends the picture.
        if (frame.empty()) return in_.fail();
        canvas_.set_frame(frame);
    }

    bool set_state(int op) {
        switch (op) {
        // Takes only the first byte, 2 in version 2. The 0xFF after it then lies at an odd
        // position, and next_opcode passes over it as padding.
        case Op::version: word_opcodes_ = in_.u8() == Op::version_2 >> 8; break;
        case Op::header: read_header(); break;
        case Op::clip: canvas_.set_clip(in_.sized_record()); break;
        case Op::origin: {
            // The horizontal distance is stored first, the reverse of a Point, so it must be read
            // before the braces below.
            const int dh = in_.i16();
            canvas_.move_origin({in_.i16(), dh});
            break;
        }
        case Op::pen_size: pen_size_ = in_.point(); break;
        case Op::pen_mode: pen_mode_ = in_.u16(); break;
        case Op::oval_size: oval_size_ = in_.point(); break;
        // Replaces the whole pattern, so a colour tile set earlier goes and the bits count again.
        case Op::back_pattern: back_pattern_ = read_pattern(); break;
        case Op::pen_pattern: pen_pattern_ = read_pattern(); break;
        case Op::fill_pattern: fill_pattern_ = read_pattern(); break;
        case Op::back_pixel_pattern: back_pattern_ = read_pixel_pattern(); break;
        case Op::pen_pixel_pattern: pen_pattern_ = read_pixel_pattern(); break;
        case Op::fill_pixel_pattern: fill_pattern_ = read_pixel_pattern(); break;
        case Op::old_fore_colour: fore_ = old_colour(in_.u32()); break;
        case Op::old_back_colour: back_ = old_colour(in_.u32()); break;
        case Op::fore_colour: fore_ = in_.rgb_colour(); break;
        case Op::back_colour: back_ = in_.rgb_colour(); break;
        case Op::text_font: font_ = in_.u16(); break;
        case Op::text_face: face_ = in_.u8(); break;
        case Op::text_mode: text_mode_ = in_.u16(); break;
        case Op::text_size: text_size_ = in_.u16(); break;
        case Op::font_name: {
            // The name is read from its own record, so a wrong length inside it cannot shift the
            // opcodes that follow.
            ByteReader record(in_.bytes(in_.u16()));
            const int font = record.u16();
            font_names_[font] = record.pstring();
            break;
        }
        default: return false;
        }
        return true;
    }

    bool draw(int op) {
        const int without_mask = op & ~1;
        if (op >= Op::line && op <= Op::short_line_from) {
            draw_line(op);
        } else if (op >= Op::long_text && op <= Op::text_across_and_down) {
            draw_text(op);
        } else if (op >= Op::rectangles && op < Op::bits) {
            // 0x39, for example, is family 0x30 with verb 1 and bit 3 set: paint the last
            // rectangle again.
            draw_shape(op & 0xF0, static_cast<Verb>(op & 7), (op & 8) != 0);
        } else if (without_mask == Op::bits || without_mask == Op::packed_bits || without_mask == Op::direct_bits) {
            draw_raster(without_mask, op != without_mask);
        } else {
            return false;
        }
        return true;
    }

    void read_header() {
        // The 24 bytes are taken whichever kind of header it is. Only the extended kind replaces
        // the frame from the start of the picture.
        ByteReader header(in_.bytes(24));
        if (header.i16() != Op::extended_header) return;
        header.skip(10);  // reserved, resolutions
        set_frame(header.rect());
    }

    PicturePattern read_pattern() {
        PicturePattern pattern;
        // The input gives eight bytes even after a failure, then zeros, so the copy stays in
        // range.
        std::copy_n(in_.bytes(pattern.bits.size()).begin(), pattern.bits.size(), pattern.bits.begin());
        return pattern;
    }

    // Eight pattern bits come before the colours in either kind. They remain as the fallback when
    // the tile is too large to keep.
    PicturePattern read_pixel_pattern() {
        constexpr int one_colour = 2;
        const int kind = in_.u16();
        PicturePattern pattern = read_pattern();
        // One colour becomes a tile of a single pixel, which repeats everywhere.
        if (kind == one_colour) return {pattern.bits, PixelImage(1, 1, in_.rgb_colour())};

        PictureRaster raster(in_, true, fore_, back_);
        const int width = raster.bounds().width(), height = raster.bounds().height();
        if (std::max(width, height) <= largest_pattern_side) pattern.colours = PixelImage(width, height);
        for (int y = 0; y < height && in_.ok(); ++y) {
            // Rows are read even if the tile is not kept, because the next opcode comes after
            // them.
            raster.read_row();
            if (!pattern.colours.empty()) std::copy_n(raster.pixels().begin(), width, pattern.colours.row(y).begin());
        }
        return pattern;
    }

    void draw_raster(int op, bool has_mask) {
        if (op == Op::direct_bits) in_.skip(4);  // the address of the pixels
        // The order of the reads is that of the data: raster header and colours, source and
        // destination rectangles, mode, mask, and then the rows.
        PictureRaster raster(in_, op != Op::bits, fore_, back_);
        const Rect from = in_.rect();
        const Rect to = canvas_.map(in_.rect());
        const PictureInk ink{in_.u16(), fore_, back_};
        // Without a region the mask is the whole destination rectangle, as a Coverage without
        // bytes.
        const Coverage mask = has_mask ? canvas_.cover_region(in_.sized_record(), canvas_.clip_area()) : Coverage{to};
        // Rows above or below the source rectangle are read too, since the input only moves
        // forward; draw_raster_row leaves them out.
        for (int y = raster.bounds().top; y < raster.bounds().bottom; ++y) {
            raster.read_row();
            if (!in_.ok()) return;
            canvas_.draw_raster_row(raster, y, from, to, mask, ink);
        }
    }

    void draw_line(int op) {
        // The two "from" opcodes store no start and go on from where the last line ended.
        const Point start = op == Op::line || op == Op::short_line ? in_.point() : pen_;
        if (op == Op::line || op == Op::line_from) {
            pen_ = in_.point();
        } else {
            // The short forms store signed bytes, horizontal first, so an end lies at most 128
            // away in either direction.
            const int dh = in_.i8();
            pen_ = wrapped(start + Point{in_.i8(), dh});
        }
        PictureShape shape{PictureShape::Kind::line, true, canvas_.map_size(pen_size_)};
        shape.points = {canvas_.map(start), canvas_.map(pen_)};
        paint(cover(shape), Verb::frame);
    }

    void draw_text(int op) {
        // Positions add up from one text to the next. The offsets are unsigned, so they lead only
        // right and down; going back takes a long_text.
        if (op == Op::long_text) text_position_ = in_.point();
        if (op == Op::text_across || op == Op::text_across_and_down) text_position_.h += in_.u8();
        if (op == Op::text_down || op == Op::text_across_and_down) text_position_.v += in_.u8();
        text_position_ = wrapped(text_position_);

        // Text scales with the height of the picture. A size of 0 stands for 12 and is scaled like
        // any other.
        const int size = canvas_.map_size({text_size_ > 0 ? text_size_ : default_text_size, 0}).v;
        // The letters are copied into a string because the input's bytes hold only until its next
        // call. A font number that was never named gives an empty name.
        const PictureText text{.text = std::string(as_text(in_.bytes(in_.u8()))),
                               .position = canvas_.map(text_position_),
                               .font_name = font_names_[font_],
                               .size = std::min(size, largest_text_size),
                               .bold = (face_ & 1) != 0,
                               .italic = (face_ & 2) != 0,
                               .underline = (face_ & 4) != 0};
        // A generous box: five letters at size 12 give a reach of 24 and a box 168 wide and 48
        // high, starting 24 left of the position.
        const int reach = 2 * text.size;  // more than any letter takes
        const Rect area = Rect::at(text.position.h - reach, text.position.v - reach,
                                   reach * (static_cast<int>(text.text.size()) + 2), 2 * reach)
                              .intersect(canvas_.clip_area());
        // By now the text has been read, so leaving here keeps the input at the next opcode.
        if (!rasteriser_ || !in_.ok() || area.empty()) return;
        canvas_.paint({area, rasteriser_->cover(text, area)}, PicturePattern::solid(), {text_mode_, fore_, back_});
    }

    void draw_shape(int family, Verb verb, bool same_as_last) {
        // A new shape is remembered even if it turns out to be invisible, because a later opcode
        // may repeat it.
        if (!same_as_last) {
            if (family == Op::regions) last_region_ = in_.sized_record();
            if (family == Op::polygons) last_polygon_ = in_.sized_record();
            // Rectangles, round rectangles, ovals and arcs share this one, so an oval can repeat
            // the rectangle before it.
            if (family < Op::polygons) last_rect_ = in_.rect();
        }
        const Point pen_size = canvas_.map_size(pen_size_);
        // Regions get their coverage from the canvas and so are drawn without a rasteriser too.
        if (family == Op::regions) {
            return paint(verb == Verb::frame ? canvas_.cover_region_frame(last_region_, pen_size)
                                             : canvas_.cover_region(last_region_, canvas_.clip_area()),
                         verb);
        }

        // Ovals give (0x50 - 0x30) >> 4 = 2, so Kind must keep the order of the opcode families.
        const auto kind = static_cast<PictureShape::Kind>((family - Op::rectangles) >> 4);
        PictureShape shape{kind, verb == Verb::frame, pen_size, canvas_.map(last_rect_), canvas_.map_size(oval_size_)};
        if (family == Op::arcs) {
            // The angles are stored with a repeated arc as well; only its rectangle is left out.
            shape.start_angle = in_.i16();
            shape.arc_angle = in_.i16();
        } else if (family == Op::polygons) {
            ByteReader polygon(last_polygon_);
            polygon.rect();  // the bounds
            while (polygon.remaining() >= 4) shape.points.push_back(canvas_.map(polygon.point()));
        }
        paint(cover(shape), verb);
    }

    Coverage cover(const PictureShape& shape) const {
        // An outline drawn with a pen that has no width or no height leaves no mark.
        if (shape.outline && (shape.pen_size.h == 0 || shape.pen_size.v == 0)) return {};
        // Kinds from polygon on get their bounds from their points instead.
        Rect bounds = shape.kind < PictureShape::Kind::polygon ? shape.rect : Rect{};
        for (const Point p : shape.points) {
            // The pen extends right and down from a point, with one pixel to spare: at 10 with a
            // pen 3 wide, the bounds run from 10 to 14.
            bounds = bounds.unite(Rect::at(p.h, p.v, shape.pen_size.h + 1, shape.pen_size.v + 1));
        }
        const Rect area = bounds.intersect(canvas_.clip_area());
        // A filled rectangle covers its pixels fully, so it needs neither weights nor a
        // rasteriser.
        if (shape.kind == PictureShape::Kind::rectangle && !shape.outline) return {area};
        return rasteriser_ && !area.empty() ? Coverage{area, rasteriser_->cover(shape, area)} : Coverage{};
    }

    void paint(const Coverage& coverage, Verb verb) {
        // After a failure the shape may be made of zeros, so it is not drawn.
        if (!in_.ok()) return;
        const PictureInk copy{mode_of(Transfer::copy), fore_, back_};
        switch (verb) {
        case Verb::frame:
        // Only frame and paint follow the pen's mode; erase and fill copy whatever the mode is.
        case Verb::paint: return canvas_.paint(coverage, pen_pattern_, {pen_mode_, fore_, back_});
        case Verb::erase: return canvas_.paint(coverage, back_pattern_, copy);
        // The solid pattern sets each pixel, so the whole shape is inverted whatever the pen's
        // pattern.
        case Verb::invert: return canvas_.paint(coverage, PicturePattern::solid(), {mode_of(Transfer::invert)});
        case Verb::fill: return canvas_.paint(coverage, fill_pattern_, copy);
        }
    }

    // Positions that are reached step by step stay within 16 bits.
    static Point wrapped(Point p) { return {static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)}; }

    PictureInput& in_;
    PictureCanvas& canvas_;
    ShapeRasteriser* rasteriser_;
    bool word_opcodes_ = false;

    Pixel fore_ = black_pixel;
    Pixel back_ = white_pixel;
    PicturePattern back_pattern_;
    PicturePattern pen_pattern_ = PicturePattern::solid();
    PicturePattern fill_pattern_ = PicturePattern::solid();
    Point pen_;
    Point pen_size_{1, 1};
    int pen_mode_ = mode_of(Transfer::copy);
    Point oval_size_;

    // Kept apart from pen_, so lines between two texts do not move the second one.
    Point text_position_;
    int font_ = 0;
    int face_ = 0;
    int text_size_ = 0;
    int text_mode_ = mode_of(Transfer::paint);
    std::map<int, std::string> font_names_;

    Rect last_rect_;
    Bytes last_polygon_;
    Bytes last_region_;
};

}  // namespace

// Without a rasteriser, text, lines and curved shapes are left out, while filled rectangles,
// regions and rasters still appear. A false result can leave a partly drawn image.
bool draw_picture(const PictureDataProc& data, const Rect& destination, PixelImage& image, Point origin,
                  ShapeRasteriser* rasteriser) {
    PictureInput input(data);
    PictureCanvas canvas(image, origin, destination);
    return Interpreter(input, canvas, rasteriser).run();
}

}  // namespace velloro
