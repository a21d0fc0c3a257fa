/*
 * Carries out the script lines that work on the open document: choosing a tool, dragging on the
 * canvas and writing images to files. Gestures are turned into screen positions and go through the
 * ordinary clicks and drags. The dumps read the canvas or draw the marquee off screen, so they do
 * not depend on what the window shows.
 */
#include "drive/document_lines.h"

#include <fstream>

#include "app/document/documents.h"
#include "app/document/marquee.h"
#include "app/document/tools_palette.h"
#include "app/toolkit/palette.h"
#include "base/text.h"
#include "drive/gestures.h"
#include "engine/view/view_mapping.h"
#include "kit/drawing.h"
#include "kit/windows.h"

namespace velloro::drive {

void tool_line(const Line& line) {
    const PaletteObject* palette = find_palette(PaletteKind::tools);
    if (!palette || !palette->visible()) fail("the tools palette is hidden");
    if (line.number(1) < 0 || line.number(1) >= tool_count) fail("there is no such tool");
    // The palette comes to the front first, so that no other window lies over the button when it
    // is clicked.
    BringToFront(palette->window());
    const Rect button = tool_button_rect(static_cast<ToolKind>(line.number(1)));
    // The button's place is relative to the palette, while clicks take screen positions.
    const Point point = button.centre() + window_bounds(palette->window()).top_left();
    click(point);
    if (line.rest(2) == "double") click(point);
}

void drag_line(const Line& line) {
    if (!current_doc()) fail("no document is open");
    const Point origin = window_bounds(current_doc_window()).top_left();
    Drag gesture = parse_drag(line, 1);
    // Script points are in document coordinates. They go through the view to window coordinates,
    // and the window's corner is then added, so one script works at any zoom or scroll.
    for (DragPoint& point : gesture.points) {
        const FixedPoint local =
            fixpoint_doc_to_window(*current_doc(), {real_to_fixed(point.x), real_to_fixed(point.y)});
        point.x = origin.h + fixed_to_real(local.x);
        point.y = origin.v + fixed_to_real(local.y);
    }
    drag(gesture);
}

namespace {

constexpr Pixel ants_background = 0x808080;

// Writes a binary PGM with one byte a pixel for a mask and a PPM with red, green and blue
// otherwise. The flush makes a failed write show in the stream before it is tested.
void write_netpbm(const std::string& path, const PixelImage& image, bool mask) {
    std::string bytes = format_text("P%d\n%d %d\n255\n", mask ? 5 : 6, image.width(), image.height());
    for (const Pixel p : image.pixels()) {
        if (mask) {
            bytes += char(mask_of(p));
        } else {
            bytes += {char(red_of(p)), char(green_of(p)), char(blue_of(p))};
        }
    }
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) fail("the file cannot be written");
}

}  // namespace

void dump_line(const Line& line) {
    const ImageDoc* doc = current_doc();
    if (!doc) return print("no document");
    // Serves two commands; the first word of the line decides between mask and colours.
    write_netpbm(line.rest(1), read_pixel_rect(doc->canvas, doc->bounds()), line.word(0) == "dump-mask");
}

void dump_ants_line(const Line& line) {
    if (!current_doc()) return print("no document");
    const Rect port = port_rect(current_doc_window());
    // A sheet of two columns and eight rows, each cell as large as the port: phases run downwards,
    // with through_cover on the left and every_outline on the right. In a port 200 high, phase 3
    // starts at row 600.
    PixelImage phases(port.width() * 2, port.height() * 8);
    for (int phase = 0; phase < 8; ++phase) {
        for (const AntsDrawing drawing : {AntsDrawing::through_cover, AntsDrawing::every_outline}) {
            const PixelImage image = ants_image(phase, drawing);
            const int left = drawing == AntsDrawing::every_outline ? port.width() : 0;
            for (int y = 0; y < image.height(); ++y)
                std::ranges::copy(image.row(y), phases.row(phase * port.height() + y).begin() + left);
        }
    }
    write_netpbm(line.rest(1), phases, false);
}

// Needs an open document, whose window gives the size. The scope makes the off-screen port
// current, so erasing and drawing go there and not to the window.
PixelImage ants_image(int phase, AntsDrawing drawing) {
    const Rect port = port_rect(current_doc_window());
    const OffscreenPort ants(port.width(), port.height());
    const PortScope scope(ants.port());
    RGBBackColor(ants_background);
    EraseRect(port);
    draw_marquee(phase, drawing);
    return ants.image();
}

}  // namespace velloro::drive
