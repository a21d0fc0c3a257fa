/*
 * Draws into small offscreen ports and windows through the toolbox calls and compares the
 * resulting pixels with ones worked out by hand or drawn another way. Most tests open a PortScope
 * on a port, draw, and then read the port's image. Rectangles in plain braces run top, left,
 * bottom, right, whereas Rect::at takes left, top, width, height, and MoveTo and LineTo take the
 * horizontal coordinate first. The last tests turn to windows, their pending updates and a current
 * port that has been disposed of.
 */
#include "kit/drawing.h"

#include "kit/windows.h"
#include "support/documents.h"
#include "support/kit_session.h"

namespace velloro {
namespace {

using Drawing = KitSession;

// Rows of # for what is not white.
std::string sketch(const OffscreenPort& port) {
    // Each row ends in a blank, the last one too, so the expected strings need it as well.
    const PixelImage image = port.image();
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        for (const Pixel pixel : image.row(y)) rows += pixel == white_pixel ? '.' : '#';
        rows += ' ';
    }
    return rows;
}

TEST_F(Drawing, FiguresCoverThePixelsThatTheToolboxGivesThem) {
    // Lines include both end points, and the pen hangs below and to the right of its path: a 2 by
    // 2 pen from (1, 0) to (1, 1) covers columns 1 and 2 of rows 0 to 2. The line with ends at
    // 400000 must be cut to the port without overflowing.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] {
             FrameRect({0, 1, 3, 5});
         },
         ".#### .#..# .#### ..... "},
        {[] { MoveTo(1, 1), LineTo(3, 1); }, "..... .###. ..... ..... "},
        {[] { MoveTo(3, 3), LineTo(0, 0); }, "#.... .#... ..#.. ...#. "},
        {[] { PenSize(2, 2), MoveTo(1, 0), LineTo(1, 1); }, ".##.. .##.. .##.. ..... "},
        {[] { MoveTo(-400000, 2), LineTo(400000, 2); }, "..... ..... ##### ..... "},
        {[] {
             ClipRect({1, 1, 3, 4}), FillRect(wide_open_rect, grey_pattern);
         },
         "..... .#.#. ..#.. ..... "},
    };
    for (const auto& [draw, expected] : cases) {
        // On white both modes must give the same sketch. In xor, a pixel that a figure touches
        // twice, such as a frame's corner, would turn white again and show as a gap.
        for (const TransferMode mode : {TransferMode::copy, TransferMode::pat_xor}) {
            const OffscreenPort port(5, 4);
            const PortScope scope(port.port());
            PenMode(mode);
            draw();
            EXPECT_EQ(sketch(port), expected);
        }
    }
}

TEST_F(Drawing, XorTwiceLeavesNoTrace) {
    const OffscreenPort port(numbered_image(40, 40));
    const PixelImage before = port.image();
    const PortScope scope(port.port());
    PenMode(TransferMode::pat_xor);
    PenPat(grey_pattern);
    const Point corners[] = {{2, 2}, {30, 9}, {12, 35}};
    // The first pass must leave marks and the second must remove them all, so the image equals the
    // copy only when erased is true.
    for (const bool erased : {false, true}) {
        FrameOval({3, 3, 30, 37});
        FrameRgn(Region::polygon(corners));
        MoveTo(1, 38), LineTo(33, 2);
        EXPECT_EQ(port.image() == before, erased);
    }
}

TEST_F(Drawing, CopyBitsStretchesFromTheSourcesOwnCoordinatesAndIgnoresMaskBytes) {
    const Pixel pixels[] = {0x00000001, 0x80000002, 0xFF000003, 0x00000004, 0x00000005, 0x00000006};
    const PixMap source{pixels, 3, Rect::at(10, 20, 3, 2)};
    const OffscreenPort port(4, 2);
    const PortScope scope(port.port());
    // The source rectangle starts at column 11 while the pixels start at 10, so it takes the
    // values 2 and 3, each stretched to two pixels. The top byte of 0x80000002 is dropped.
    CopyBits(source, Rect::at(11, 20, 2, 1), Rect::at(0, 0, 4, 1));
    // The whole source lands unscaled one pixel left of the port: 1 falls outside, 2 and 3 fill
    // the start of row 1, and the source's second row falls below the port.
    CopyBits(source, Rect::at(-1, 1, 3, 2));
    const PixelImage image = port.image();
    EXPECT_EQ(std::vector(image.pixels().begin(), image.pixels().end()),
              (std::vector<Pixel>{2, 2, 3, 3, 2, 3, white_pixel, white_pixel}));
}

TEST_F(Drawing, CopyBitsAveragesWhatItShrinks) {
    // Each result pixel is the mean of a 2 by 2 block: (0 + 40 + 80 + 40) / 4 = 40 on the left,
    // where 0xFF000028 counts as 40, and 7 on the right.
    const Pixel pixels[] = {0, 40, 7, 7, 80, 0xFF000028, 7, 7};
    const OffscreenPort port(2, 1);
    const PortScope scope(port.port());
    CopyBits({pixels, 4, Rect::at(10, 20, 4, 2)}, Rect::of_size(2, 1));
    EXPECT_EQ(port.image().at(0, 0), 40u);
    EXPECT_EQ(port.image().at(1, 0), 7u);
}

// Lines at several slopes, as the ants draw them, and a handle drawn over them in another ink.
void draw_figure(const Pattern& pattern, Pixel fore, Pixel back) {
    PenPat(pattern);
    RGBForeColor(fore);
    RGBBackColor(back);
    MoveTo(2, 3), LineTo(37, 11), LineTo(5, 30), LineTo(30, 38), LineTo(2, 3);
    // The handle comes last and solid, so where it meets a line the handle's ink wins, in the map
    // as in the figure.
    PenPat(black_pattern);
    RGBForeColor(0x00FF00);
    PaintRect({8, 20, 14, 26});
}

TEST_F(Drawing, APatternPaintedThroughAMapOfAFigureRepaintsTheFigure) {
    const Pattern pattern{0xF0, 0xE1, 0xC3, 0x87, 0x0F, 0x1E, 0x3C, 0x78};
    // Taking a corner out leaves a clip that isn't a rectangle, so painting through the map must
    // follow the region and not just its bounds.
    const Region clip = Region(Rect{0, 0, 40, 40}).subtract(Rect{0, 0, 12, 9});
    const OffscreenPort expected(numbered_image(40, 40)), painted(numbered_image(40, 40));
    {
        const PortScope scope(expected.port());
        SetClip(clip);
        draw_figure(pattern, 0xFF0000, 0x0000FF);
    }

    // The map of a plain drawing of it, from its first covered row, whose values tell the two inks apart.
    const OffscreenPort plain(40, 40);
    {
        const PortScope scope(plain.port());
        draw_figure(black_pattern, black_pixel, black_pixel);
    }
    const PixelImage drawn = plain.image();
    const Rect rect{3, 0, 40, 40};
    std::vector<uint8_t> map;
    for (int y = rect.top; y < rect.bottom; ++y) {
        // 0 means uncovered; 1 and 2 stand for the first and second entry of inks. The order of
        // inks must therefore match these values.
        for (const Pixel pixel : drawn.row(y)) map.push_back(pixel == white_pixel ? 0 : pixel == 0 ? 1 : 2);
    }
    // The row above the map is blank, so starting at row 3 cuts nothing off the figure there.
    EXPECT_TRUE(std::ranges::all_of(drawn.row(2), [](Pixel pixel) { return pixel == white_pixel; }));
    const MapInk inks[] = {{pattern, 0xFF0000, 0x0000FF}, {black_pattern, 0x00FF00}};
    const PortScope scope(painted.port());
    SetClip(clip);
    paint_through_map(map, rect, inks);
    EXPECT_EQ(painted.image(), expected.image());
}

TEST_F(Drawing, ScrollRectMovesPixelsAndPendingUpdates) {
    const OffscreenPort port(numbered_image(6, 6));
    SetPort(port.port());
    // The content moves one pixel right and two up, which uncovers column 0 of the top two rows
    // and all of the bottom two. Pixel (3, 1) therefore comes from (2, 3), while (4, 1) lies
    // outside the rectangle and stays.
    EXPECT_EQ(ScrollRect({0, 0, 4, 4}, 1, -2).rects(), (std::vector<Rect>{{0, 0, 2, 1}, {2, 0, 4, 4}}));
    EXPECT_EQ(port.image().at(3, 1), numbered_image(6, 6).at(2, 3) & colour_bits);
    EXPECT_EQ(port.image().at(4, 1), numbered_image(6, 6).at(4, 1) & colour_bits);

    const WindowPtr window = NewWindow({.bounds = Rect::at(50, 50, 100, 100)});
    ShowWindow(window);
    SetPort(window);
    // The update that showing the window made due is cleared first, so that only the small square
    // is pending. It must move along with the pixels, from 20 to 30 across.
    ValidRect(port_rect(window));
    InvalRect(Rect::at(20, 20, 5, 5));
    ScrollRect(port_rect(window), 10, 0);
    EXPECT_EQ(update_region(window).bounds(), Rect::at(30, 20, 5, 5));
}

TEST_F(Drawing, APortThatHasGoneIsNeverDrawnInto) {
    const WindowPtr window = NewWindow({.bounds = Rect::at(50, 50, 100, 100)});
    SetPort(window);
    {
        // The window goes while the scope is open. When the scope closes, the current port must be
        // null and not the window that has gone.
        const PortScope scope;
        DisposeWindow(window);
    }
    EXPECT_EQ(GetPort(), nullptr);
    // With no current port these calls must simply return.
    PaintRect(wide_open_rect);
    DrawString("text");
}

}  // namespace
}  // namespace velloro
