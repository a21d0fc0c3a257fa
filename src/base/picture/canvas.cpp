/*
 * Scales picture coordinates from the frame to the destination and lays patterns and raster rows
 * into the image there. Shapes arrive as a Coverage, a weight from 0 to 255 for each pixel, and
 * both drawing methods cut it to the clip before they touch a pixel. The frame must be set before
 * anything is mapped, because its width and height are divisors. After that, a new origin or clip
 * affects only what is mapped or drawn later.
 */
#include "base/picture/canvas.h"

namespace velloro {
namespace {

constexpr int coordinate_limit = 1 << 24;  // keeps sums and differences within 32 bits
constexpr int end_of_list = 0x7FFF;
// Bounds how far cover_region_frame reaches beyond the clip, and with it the memory a huge pen can
// ask for.
constexpr int widest_region_pen = 64;

constexpr int negate_source_bit = 4;
constexpr int first_arithmetic_mode = 32;
constexpr int transparent_mode = 36;
constexpr int dither_bit = 64;

int limited(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, -coordinate_limit, coordinate_limit)); }

// The product is formed in 64 bits. `from` must not be 0.
int64_t scaled(int64_t value, int to, int from) { return divide_rounded(value * to, from); }

// The first of `to` destination steps whose middle falls into source step `index` of `from`, or beyond it.
int first_step_of(int index, int from, int to) {
    // With 2 steps scaled to 4, index 1 gives (8 + 1) / 4 = 2, so source step 0 owns steps 0 and
    // 1. An index equal to `from` gives `to`, so the last step ends at the edge.
    return limited((int64_t{2} * index * to + from - 1) / (int64_t{2} * from));
}

// What a source pixel of that colour, ink (`set`) or paper, makes of the pixel under it.
Pixel transfer(Pixel under, Pixel colour, bool set, const PictureInk& ink) {
    const int mode = ink.mode & ~dither_bit;
    // Modes from 32 up draw as a plain copy, except 36, which keeps the pixel below where the
    // source has the background colour.
    if (mode >= first_arithmetic_mode) return mode == transparent_mode && colour == ink.back ? under : colour;
    if (mode & negate_source_bit) {
        set = !set;
        // Ink and paper change places along with `set`, so mode 5 paints paper pixels in the
        // foreground colour. Other colours are complemented.
        colour = colour == ink.fore ? ink.back : colour == ink.back ? ink.fore : colour ^ colour_bits;
    }
    switch (static_cast<Transfer>(mode & 3)) {
    case Transfer::copy: return colour;
    case Transfer::paint: return set ? colour : under;
    case Transfer::invert: return set ? ~under & colour_bits : under;
    case Transfer::erase: return set ? ink.back : under;
    }
    return under;
}

}  // namespace

// The clip is built from area_, so area_ must stay declared before clip_.
PictureCanvas::PictureCanvas(PixelImage& image, Point origin, const Rect& destination)
    : image_(image),
      area_(image.bounds().offset(origin)),
      destination_(destination),
      clip_{area_.intersect(destination)} {}

void PictureCanvas::move_origin(Point by) {
    frame_ = Rect::at(limited(frame_.left + by.h), limited(frame_.top + by.v), frame_.width(), frame_.height());
}

Point PictureCanvas::map(Point p) const {
    return {limited(destination_.top + scaled(p.v - frame_.top, destination_.height(), frame_.height())),
            limited(destination_.left + scaled(p.h - frame_.left, destination_.width(), frame_.width()))};
}

Rect PictureCanvas::map(const Rect& r) const {
    // Corners are mapped, not sizes, so rectangles that touch in the picture still touch after
    // rounding.
    return r.empty() ? Rect{} : Rect::spanning(map(r.top_left()), map(r.bottom_right()));
}

Point PictureCanvas::map_size(Point size) const {
    const auto map_length = [](int length, int to, int from) {
        // At a quarter of the size a pen of 1 would round to 0 and vanish; it is kept at 1.
        return length <= 0 ? 0 : std::max(1, limited(scaled(length, to, from)));
    };
    return {map_length(size.v, destination_.height(), frame_.height()),
            map_length(size.h, destination_.width(), frame_.width())};
}

// Starts from the whole drawable area, not from the previous clip, so a later clip can be wider
// again.
void PictureCanvas::set_clip(ByteSpan region) { clip_ = cover_region(region, area_.intersect(destination_)); }

// After its bounds a region lists rows, each with the columns from which inside and outside change places.
Coverage PictureCanvas::cover_region(ByteSpan region, const Rect& within) const {
    ByteReader in(region);
    Coverage coverage{map(in.rect()).intersect(within)};
    const Rect& area = coverage.area;
    // A record with nothing after its bounds is a plain rectangle, which a Coverage expresses by
    // having no bytes.
    if (in.remaining() == 0 || area.empty()) return coverage;

    // Holds the changes of side for the current row and lasts from one listed row to the next,
    // since a listed row gives only its differences from the one above.
    Bytes flips(area.width());
    const auto fill_down_to = [&](int bottom) {
        const size_t size = static_cast<size_t>(std::clamp(bottom - area.top, 0, area.height())) * area.width();
        while (coverage.bytes.size() < size) {
            uint8_t inside = 0;
            // Flips at columns 2 and 5 of a row six wide give 0, 0, 255, 255, 255, 0.
            for (const uint8_t flip : flips) coverage.bytes.push_back(inside ^= flip);
        }
    };
    for (int v = in.i16(); v != end_of_list && in.ok(); v = in.i16()) {
        // The rows above v still have the old pattern, so they are filled before its flips are
        // applied.
        fill_down_to(map(Point{v, 0}).v);
        for (int h = in.i16(); h != end_of_list && in.ok(); h = in.i16()) {
            // A flip left of the area moves to its first column, so that a span begun outside
            // still covers the inside; two such flips cancel out. One past the right edge has no
            // effect and is dropped.
            const int column = std::max(map(Point{v, h}).h - area.left, 0);
            if (column < area.width()) flips[column] ^= 255;
        }
    }
    // Also completes the area when the list breaks off early, since at() needs a byte for each
    // pixel.
    fill_down_to(area.bottom);
    return coverage;
}

Coverage PictureCanvas::cover_region_frame(ByteSpan region, Point pen_size) const {
    const int dh = std::min(pen_size.h, widest_region_pen), dv = std::min(pen_size.v, widest_region_pen);
    // The area grows by the pen because the test below looks that far to each side.
    const Coverage whole = cover_region(region, clip_.area.inset(-dh, -dv));
    Coverage frame{whole.area};
    for (int y = frame.area.top; y < frame.area.bottom; ++y) {
        for (int x = frame.area.left; x < frame.area.right; ++x) {
            // A pixel belongs to the frame unless its four diagonal neighbours at pen distance are
            // inside too. With a pen of 0 by 0 they are the pixel itself, and nothing remains.
            const bool deep_inside = whole.at(x - dh, y - dv) && whole.at(x + dh, y - dv) && whole.at(x - dh, y + dv) &&
                                     whole.at(x + dh, y + dv);
            frame.bytes.push_back(deep_inside ? 0 : whole.at(x, y));
        }
    }
    return frame;
}

void PictureCanvas::paint(const Coverage& coverage, const PicturePattern& pattern, const PictureInk& ink) {
    const Rect area = coverage.area.intersect(clip_.area);
    const PixelImage& tile = pattern.colours;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // Clip weights are only 0 or 255, so the AND either keeps the shape's weight or clears
            // it.
            const int weight = coverage.at(x, y) & clip_.at(x, y);
            if (weight == 0) continue;
            // Bits are picked by position in the destination, not in the shape, so patterns of
            // adjoining shapes line up. The leftmost pixel takes the highest bit.
            const bool set = !tile.empty() || (pattern.bits[y & 7] << (x & 7) & 0x80) != 0;
            const Pixel colour =
                tile.empty() ? (set ? ink.fore : ink.back)
                             : tile.at((x - destination_.left) % tile.width(), (y - destination_.top) % tile.height());
            Pixel& under = pixel(x, y);
            // Widens the weight to 16 bits: 255 * 257 = 65535.
            under = blend_rgb(under, transfer(under, colour, set, ink), weight * 257);
        }
    }
}

void PictureCanvas::draw_raster_row(PictureRaster& raster, int y, const Rect& from, const Rect& to,
                                    const Coverage& mask, const PictureInk& ink) {
    if (y < from.top || y >= from.bottom || from.empty()) return;
    // When shrinking, some source rows own no destination row and are left out: from 4 to 2, only
    // rows 1 and 3 are drawn.
    const Rect rows{to.top + first_step_of(y - from.top, from.height(), to.height()), to.left,
                    to.top + first_step_of(y + 1 - from.top, from.height(), to.height()), to.right};
    const Rect area = rows.intersect(clip_.area).intersect(mask.area);
    if (area.empty()) return;

    const std::span<const Pixel> source = raster.pixels();
    const bool same_width = from.width() == to.width();
    const bool plain_copy = (ink.mode & ~dither_bit) == 0;
    for (int v = area.top; v < area.bottom; ++v) {
        for (int x = area.left; x < area.right; ++x) {
            const int64_t step = x - to.left;
            // Takes the source column under the middle of the pixel: from 4 columns to 2, steps 0
            // and 1 read columns 1 and 3.
            const int64_t column = same_width ? step : (2 * step + 1) * from.width() / (int64_t{2} * to.width());
            const int index = static_cast<int>(column) + from.left - raster.bounds().left;
            // `from` may reach beyond the raster; such pixels are left as they were.
            if (index < 0 || index >= std::ssize(source) || !(clip_.at(x, v) & mask.at(x, v))) continue;
            Pixel& under = pixel(x, v);
            under = plain_copy ? source[index] : transfer(under, source[index], raster.is_set(index), ink);
        }
    }
}

}  // namespace velloro
