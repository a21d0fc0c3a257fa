// The slider's layout and the names shortened to fit library cells.
#include "app/toolkit/slider.h"

#include <QFontMetrics>

#include "app/toolkit/thumbnail_cell.h"
#include "base/text.h"
#include "kit/drawing.h"
#include "kit/qt/dialog_items.h"
#include "support/kit_session.h"

namespace velloro {
namespace {

constexpr int slider_item = 1;
// Its right edge is 10 + 200 = 210 and its bottom 20 + 18 = 38; the sums in the tests start from
// these.
constexpr Rect item_place = Rect::at(10, 20, 200, 18);

// The sliders are given the address of value, so a test can move the pointer by assigning to it,
// with no call to the slider.
class Sliders : public KitSession {
protected:
    DialogPtr dialog = make_dialog({.bounds = Rect::at(100, 100, 300, 60), .items = {{ItemKind::user, item_place}}});
    Fixed value = 0;
};

// Label column 30 and text column 20: the bar runs from 10 + 30 + 4 to 210 - 20 - 5, 12 high with arrows of 13.
TEST_F(Sliders, TheBarLiesBetweenTheColumnsAndThePointerTravelsBetweenTheArrows) {
    const Slider slider(dialog, {.item = slider_item, .value = &value}, 30, 20);
    // With the item's top at 20 the bottom is 34. The tips are at 57 and 171, so the 7 pixel knob
    // starts at 54 for the lowest value and at 168 for the highest.
    const int bottom = item_place.top + 2 + 12, left_tip = 44 + 13, right_tip = 185 - 13 - 1;
    EXPECT_EQ(slider.knob(), Rect::at(left_tip - 3, bottom - 4, 7, 7));
    // Both tips count as positions: 171 + 1 - 57 = 115.
    EXPECT_EQ(slider.range(), right_tip + 1 - left_tip);
    value = fixed_one;
    EXPECT_EQ(slider.knob(), Rect::at(right_tip - 3, bottom - 4, 7, 7));
}

TEST_F(Sliders, AValueWiderThanItsColumnRunsOnPastTheItemAndIsErasedWithIt) {
    value = to_fixed(100);
    // The value column is measured for 99.00 but has to show 100.00, one digit more, so the text
    // runs over the item's right edge.
    Slider slider(dialog, {.item = slider_item, .maximum = to_fixed(100), .value = &value,
                                 .format = format_fixed_with_decimals(2)},
                        30, measure_value_width(dialog, "99.00"));
    // Counts the pixels in the 12 columns right of the item that differ from the pixel 30 columns
    // beyond it in the same row, which stands for bare background.
    const auto inked_beyond_item = [&] {
        int inked = 0;
        const QImage& image = dialog->image;
        for (int y = item_place.top; y < item_place.bottom; ++y) {
            for (int x = item_place.right; x < item_place.right + 12; ++x) {
                inked += image.pixel(x, y) != image.pixel(item_place.right + 30, y);
            }
        }
        return inked;
    };
    slider.redraw();
    // There must be ink first, or the zero after set_value would prove nothing about erasing.
    EXPECT_GT(inked_beyond_item(), 0);
    slider.set_value(to_fixed(50));
    EXPECT_EQ(inked_beyond_item(), 0);
}

TEST_F(Sliders, ANameIsShortenedFromThreePixelsShortOfItsRoom) {
    const OffscreenPort port(10, 10);
    // StringWidth measures in the current port and font, so both scopes must stay alive for as
    // long as the test measures or shortens.
    const PortScope scope(port.port());
    const FontScope font(Font::application, 9);
    const std::string name = "Charcoal";
    const int width = StringWidth(name);
    EXPECT_EQ(shorten_name(name, width + 4), name);
    // A room of width + 4 keeps the name whole, so width + 3 is the widest that shortens it.
    for (const int room : {width + 3, width - 10}) {
        const std::string shown = shorten_name(name, room);
        EXPECT_TRUE(shown.ends_with(ellipsis)) << room;
        const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
        EXPECT_TRUE(name.starts_with(kept) && kept.size() < name.size()) << room;
        EXPECT_LT(StringWidth(kept), room - 7) << room;
        // Together with the line above, this shows that the longest possible start is kept: it is
        // narrower than room - 7, and one more letter would reach that limit.
        EXPECT_GE(StringWidth(name.substr(0, kept.size() + 1)), room - 7) << room;
    }
}

// The brush palette's caption: 158 wide, in bold.
TEST_F(Sliders, AShownNameIsMeasuredInTheFontOfItsItem) {
    const OwnedWindow captioned(make_dialog(
        {.bounds = Rect::at(100, 100, 300, 60),
         .items = {{ItemKind::text, Rect::at(8, 8, 158, 23), "", "", true, Alignment::left, TextStyle::bold}}}));
    // Measures with the font of the item's own widget, which is bold; the plain font would give
    // other widths and another cut.
    const QFontMetrics drawn = dialog_item(captioned.get(), 1).widget->fontMetrics();
    const auto width = [&](const std::string& text) { return drawn.horizontalAdvance(QString::fromStdString(text)); };
    const std::string name = "Watercolour Washes Extra Wide";
    show_name_in_item(captioned.get(), 1, name);
    const std::string shown = GetIText(captioned.get(), 1);
    ASSERT_TRUE(shown.ends_with(ellipsis)) << shown;
    const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
    EXPECT_TRUE(name.starts_with(kept)) << shown;
    // The same rule with twice the margin of 7: the kept letters stay under 158 - 14 = 144 pixels
    // and the next one would reach it.
    EXPECT_LT(width(kept), 158 - 14) << shown;
    EXPECT_GE(width(name.substr(0, kept.size() + 1)), 158 - 14) << shown;
}

}  // namespace
}  // namespace velloro
