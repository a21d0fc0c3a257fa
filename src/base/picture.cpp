/*
 * Reads the start of PICT data, decodes a picture from memory into an image, and writes an image
 * as a version 2 picture. Drawing is left to the draw_picture that takes a procedure; the overload
 * here feeds it from a span. encode_picture writes the header, the pixel map, the rows and the end
 * code in that order, and read_picture_header relies on the same header layout.
 */
#include "base/picture.h"

#include "base/pack_bits.h"
#include "base/picture/opcodes.h"
#include "base/picture/raster.h"

namespace velloro {
namespace {

constexpr Fixed screen_resolution = to_fixed(72);

void write_header(ByteWriter& out, const Rect& frame) {
    out.rect(frame);
    out.u16(PictureOp::version);
    out.u16(PictureOp::version_2);
    out.u16(PictureOp::header);
    out.u16(PictureOp::extended_header);
    out.zeros(2);
    out.u32(screen_resolution);
    out.u32(screen_resolution);
    out.rect(frame);
    out.zeros(4);
    out.u16(PictureOp::clip);
    out.u16(10);  // the size of a rectangular region
    out.rect(frame);
}

void write_pixel_map(ByteWriter& out, const Rect& frame) {
    constexpr int direct_pixels = 16, depth = 32, components = 3, component_size = 8;
    out.u32(0xFF);  // stands for the address of the pixels
    // The flag shares this word with the row size, which is why the width is limited: 4095 pixels
    // make 16380 bytes.
    out.u16(frame.width() * 4 | pixel_map_flag);
    out.rect(frame);
    out.zeros(2);  // version
    out.u16(static_cast<int>(PackType::component_runs));
    out.zeros(4);  // packed size
    out.u32(screen_resolution);
    out.u32(screen_resolution);
    for (const int field : {direct_pixels, depth, components, component_size}) out.u16(field);
    out.zeros(12);  // plane size, table, reserved
}

void write_row(ByteWriter& out, std::span<const Pixel> row) {
    const size_t row_bytes = row.size() * 4;
    if (row_bytes < shortest_packed_row) {
        // Short rows are stored unpacked, four bytes a pixel, with the bits outside the colour
        // cleared.
        for (const Pixel pixel : row) out.u32(pixel & colour_bits);
        return;
    }
    Bytes planes;
    // The row is split into all its reds, then its greens, then its blues, because equal
    // neighbours then form runs. 100 pixels of one colour with three different components pack
    // into three runs, 6 bytes.
    for (const auto component : {red_of, green_of, blue_of}) {
        for (const Pixel pixel : row) planes.push_back(component(pixel));
    }
    const Bytes packed = PackBits(planes);
    // The width of the count follows from the unpacked row size, which a reader can work out from
    // the pixel map, and not from the packed size.
    row_bytes > longest_row_with_byte_count ? out.u16(packed.size()) : out.u8(packed.size());
    out.bytes(packed);
}

}  // namespace

std::optional<Rect> picture_frame(ByteSpan picture) {
    ByteReader in(picture);
    in.skip(2);
    const Rect frame = in.rect();
    return in.ok() ? std::optional(frame) : std::nullopt;
}

std::optional<PictureHeader> read_picture_header(ByteSpan picture) {
    const std::optional<Rect> frame = picture_frame(picture);
    if (!frame) return std::nullopt;

    ByteReader in(picture);
    in.skip(10);  // the size and the frame
    // The comparisons stop at the first mismatch, and what is read after that is meaningless; the
    // last line then falls back to the frame and 72 dots per inch.
    const bool extended = in.u16() == PictureOp::version && in.u16() == PictureOp::version_2 &&
                          in.u16() == PictureOp::header && in.i16() == PictureOp::extended_header;
    in.skip(2);
    const Fixed resolution = in.i32();
    in.skip(4);  // the vertical resolution
    const Rect source = in.rect();
    return extended && in.ok() ? PictureHeader{source, resolution} : PictureHeader{*frame, screen_resolution};
}

bool draw_picture(ByteSpan picture, const Rect& destination, PixelImage& image, Point origin,
                  ShapeRasteriser* rasteriser) {
    ByteReader in(picture);
    const PictureDataProc data = [&](std::span<uint8_t> out) {
        const ByteSpan next = in.bytes(out.size());
        // The reader keeps its place between calls. When the data runs out, the result is false
        // and ends the drawing.
        std::copy(next.begin(), next.end(), out.begin());
        return in.ok();
    };
    return draw_picture(data, destination, image, origin, rasteriser);
}

PixelImage decode_picture(ByteSpan picture, ShapeRasteriser* rasteriser, int64_t max_pixels) {
    const Rect frame = picture_frame(picture).value_or(Rect{});
    // Checked before the image is made, so a huge frame in damaged data does not cause a huge
    // allocation.
    if (frame.empty() || frame.area() > max_pixels) return {};
    PixelImage image(frame.width(), frame.height(), white_pixel);
    // The result is ignored on purpose of keeping whatever was drawn before damaged data ended the
    // picture; the rest stays white.
    draw_picture(picture, image.bounds(), image, {}, rasteriser);
    return image;
}

Bytes encode_picture(const PixMap& pixels) {
    const Rect frame = Rect::of_size(pixels.bounds.width(), pixels.bounds.height());
    ByteWriter body;
    write_header(body, frame);
    body.u16(PictureOp::direct_bits);
    write_pixel_map(body, frame);
    body.rect(frame);  // source
    body.rect(frame);  // destination
    body.zeros(2);     // transfer mode: copy
    for (int v = pixels.bounds.top; v < pixels.bounds.bottom; ++v) write_row(body, pixels.row(v));
    // Packed rows can leave an odd length, and the end code has to start on an even byte.
    body.zeros(body.size() % 2);
    body.u16(PictureOp::end);

    ByteWriter picture;
    // The size word counts its own two bytes as well. picture_frame and read_picture_header skip
    // it.
    picture.u16(body.size() + 2);
    picture.bytes(body.take());
    return picture.take();
}

}  // namespace velloro
