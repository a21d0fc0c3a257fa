// The opcodes of a picture. Version 1 stores them as bytes, version 2 as words at even positions.
#pragma once

namespace velloro::PictureOp {

enum : int {
    clip = 0x01,
    back_pattern = 0x02,
    text_font = 0x03,
    text_face = 0x04,
    text_mode = 0x05,
    space_extra = 0x06,
    pen_size = 0x07,
    pen_mode = 0x08,
    pen_pattern = 0x09,
    fill_pattern = 0x0A,
    oval_size = 0x0B,
    origin = 0x0C,
    text_size = 0x0D,
    old_fore_colour = 0x0E,
    old_back_colour = 0x0F,
    text_ratio = 0x10,
    version = 0x11,
    back_pixel_pattern = 0x12,
    pen_pixel_pattern = 0x13,
    fill_pixel_pattern = 0x14,
    pen_fraction = 0x15,
    character_extra = 0x16,
    fore_colour = 0x1A,
    back_colour = 0x1B,
    highlight_colour = 0x1D,
    operand_colour = 0x1F,
    line = 0x20,
    line_from = 0x21,
    short_line = 0x22,
    short_line_from = 0x23,
    long_text = 0x28,
    text_across = 0x29,
    text_down = 0x2A,
    text_across_and_down = 0x2B,
    font_name = 0x2C,
    // Sixteen for each shape: the low three bits are the verb, and bit 3 takes the last shape of its kind again.
    rectangles = 0x30,
    round_rectangles = 0x40,
    ovals = 0x50,
    arcs = 0x60,
    polygons = 0x70,
    regions = 0x80,
    // Bit 0 adds a mask region.
    bits = 0x90,
    packed_bits = 0x98,
    direct_bits = 0x9A,
    short_comment = 0xA0,
    long_comment = 0xA1,
    end = 0xFF,
    header = 0x0C00,
};

inline constexpr int version_2 = 0x02FF;
inline constexpr int extended_header = -2;

}  // namespace velloro::PictureOp
