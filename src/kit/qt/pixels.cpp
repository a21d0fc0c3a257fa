// Copying pixels into a port and within it.
#include "base/vectorise.h"
#include "kit/qt/convert.h"
#include "kit/qt/desk.h"

namespace velloro {
namespace {

// The source coordinate under the middle of a destination pixel.
int source_at(int position, int to_start, int to_length, int from_start, int from_length) {
    // Doubling and adding 1 aims at the pixel's middle. Shrinking 6 to 3 reads 1, 3 and 5;
    // stretching 2 to 4 reads 0, 0, 1 and 1. The 64-bit product keeps large sizes from
    // overflowing.
    return from_start + static_cast<int>((int64_t{position - to_start} * 2 + 1) * from_length / to_length / 2);
}

VELLORO_VECTORISED void copy_opaque(const Pixel* in, Pixel* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = in[i] | mask_bits;
}

void copy_part(GrafPort& port, const PixMap& source, const Rect& from, const Rect& to, const Rect& part) {
    std::vector<int> columns;
    // The table of columns is needed only when the width changes or the source is read beyond its
    // edge, where clamping repeats the edge pixel. Otherwise whole runs are copied.
    if (to.width() != from.width() || !source.bounds.contains(from)) {
        for (int x = part.left; x < part.right; ++x) {
            const int h = source_at(x, to.left, to.width(), from.left, from.width());
            columns.push_back(std::clamp(h - source.bounds.left, 0, source.bounds.width() - 1));
        }
    }
    const int count = part.width();
    const Pixel* last_in = nullptr;
    for (int y = part.top; y < part.bottom; ++y) {
        const int v = source_at(y, to.top, to.height(), from.top, from.height());
        const Pixel* const in = source.row(std::clamp(v, source.bounds.top, source.bounds.bottom - 1)).data();
        Pixel* const out = port.device_row(y) + part.left;
        if (columns.empty()) {
            // Skips as far into the source row as the part lies into the destination: with
            // from.left 10, to.left 50 and part.left 60, and a source that starts at 0, it reads
            // from column 20.
            copy_opaque(in + from.left - source.bounds.left + part.left - to.left, out, count);
        } else if (std::exchange(last_in, in) == in) {
            // The same source row as the line above, so that finished line is copied instead of
            // being looked up again.
            std::copy_n(port.device_row(y - 1) + part.left, count, out);
        } else {
            for (int i = 0; i < count; ++i) out[i] = in[columns[i]] | mask_bits;
        }
    }
}

Pixel mean_colour(const PixMap& source, const Rect& block) {
    int64_t red = 0, green = 0, blue = 0;
    for (int v = block.top; v < block.bottom; ++v) {
        for (const Pixel pixel : source.row(v).subspan(block.left - source.bounds.left, block.width())) {
            red += red_of(pixel);
            green += green_of(pixel);
            blue += blue_of(pixel);
        }
    }
    // Adding half the area rounds to the nearest: a sum of 7 over 2 pixels gives 4. The block must
    // not be empty.
    const auto mean = [area = block.area()](int64_t sum) { return static_cast<int>((sum + area / 2) / area); };
    return make_pixel(mean(red), mean(green), mean(blue), 255);
}

// Each pixel becomes the mean of those it stands for.
void shrink_part(GrafPort& port, const PixMap& source, const Rect& from, const Rect& to, const Rect& part) {
    // Neighbouring pixels share their corners, so the blocks cover the source without gaps or
    // overlaps. Shrinking 5 to 2 puts the corners at 0, 2 and 5, which makes blocks 2 and 3 wide.
    const auto corner = [&](int y, int x) {
        return from.top_left() + Point{static_cast<int>(int64_t{y - to.top} * from.height() / to.height()),
                                       static_cast<int>(int64_t{x - to.left} * from.width() / to.width())};
    };
    for (int y = part.top; y < part.bottom; ++y) {
        Pixel* const out = port.device_row(y);
        for (int x = part.left; x < part.right; ++x) {
            out[x] = mean_colour(source, Rect::spanning(corner(y, x), corner(y + 1, x + 1)));
        }
    }
}

// Twice as large, with the steps of its slopes halved: each quarter of a pixel takes the value of the two neighbours
// that it touches, where they agree and the other two differ from them.
QImage double_smoothly(const QImage& mask) {
    const auto at = [&](int x, int y) { return mask.valid(x, y) ? mask.constScanLine(y)[x] : uchar{0}; };
    QImage doubled(mask.size() * 2, mask.format());
    for (int y = 0; y < doubled.height(); ++y) {
        for (int x = 0; x < doubled.width(); ++x) {
            // The odd or even half picks the neighbours to compare: x 6 looks left from column 3,
            // and x 7 looks right from it. Places outside the mask count as 0.
            const int h = x / 2, v = y / 2, dh = x % 2 ? 1 : -1, dv = y % 2 ? 1 : -1;
            const uchar beside = at(h + dh, v);
            const bool on_slope = beside == at(h, v + dv) && beside != at(h - dh, v) && beside != at(h, v - dv);
            doubled.scanLine(y)[x] = on_slope ? beside : at(h, v);
        }
    }
    return doubled;
}

}  // namespace

void CopyBits(const PixMap& source, const Rect& from, const Rect& to) {
    if (from.intersect(source.bounds).empty()) return;
    GrafPort& port = current_port();
    const Rect target = port.to_device(to);
    // Averaging needs at least one source pixel for each device pixel both ways, or a block would
    // be empty. The target is in device pixels: at a scale of 2, 100 by 100 drawn into 60 by 60
    // fills 120 by 120 and is copied, not averaged.
    const bool shrinks = source.bounds.contains(from) && from.area() > target.area() &&
                         from.width() >= target.width() && from.height() >= target.height();
    const auto draw = shrinks ? shrink_part : copy_part;
    // The whole target is passed with each part, so the parts all map to the source alike and meet
    // without seams.
    port.for_each_part(to, [&](const Rect& part) { draw(port, source, from, target, port.to_device(part)); });
}

void CopyMask(const PixMap& source, ByteSpan mask, Point top_left) {
    // The mask needs one byte for each source pixel, in rows without padding; nothing is drawn if
    // it is shorter.
    if (std::cmp_less(mask.size(), source.bounds.area())) return;
    QImage image = qt_image(source);
    const Rect rect = from_qt(image.rect()).offset(top_left);
    QImage alpha(mask.data(), image.width(), image.height(), image.width(), QImage::Format_Alpha8);
    if (const int scale = current_port().scale; scale > 1) {
        // The colours are enlarged in plain blocks, while the mask is smoothed to four times its
        // size and then scaled to match, so only the outline is softened.
        image = image.scaled(image.size() * scale);
        alpha = double_smoothly(double_smoothly(alpha))
                    .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_Alpha8);
    }
    image.setAlphaChannel(alpha);
    PortPainter(rect).drawImage(to_qt(rect), image);
}

Region ScrollRect(const Rect& rect, int dh, int dv) {
    GrafPort& port = current_port();
    const Region area = port.clip.intersect(rect.intersect(port.bounds));
    // Where pixels land that also came from within the area. The rest has nothing to show and is
    // returned for the caller to redraw.
    const Region arrived = area.intersect(area.offset({dv, dh}));

    // Source and destination overlap, so the rows are read from a copy that the writing cannot
    // change.
    const QImage before = port.image.copy(to_qt(port.to_device(area.bounds())));
    // Where the copy's first pixel lands. At a scale of 1, an area from row 100 moved by 10 gives
    // 110, so row 115 is read from row 5 of the copy, which was row 105.
    const Point shift = port.to_device(area.bounds().offset(dh, dv)).top_left();
    for (const Rect& target : arrived.rects()) {
        port.for_each_part(target, [&](const Rect& part) {
            const Rect to = port.to_device(part);
            for (int y = to.top; y < to.bottom; ++y) {
                const auto* row = reinterpret_cast<const Pixel*>(before.constScanLine(y - shift.v));
                std::copy_n(row + (to.left - shift.h), to.width(), port.device_row(y) + to.left);
            }
        });
    }
    if (const WindowPtr window = current_window()) {
        // What was waiting to be redrawn moves along with its pixels: the old places are covered
        // by what arrived, and the shifted ones now hold the stale pixels.
        window->invalid = window->invalid.subtract(arrived).unite(window->invalid.offset({dv, dh}).intersect(arrived));
    }
    return area.subtract(arrived);
}

}  // namespace velloro
