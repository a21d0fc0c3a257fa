/*
 * Builds the width, height and resolution as texts and shows them in a small window while the
 * mouse button is held. size_texts makes the three values in the same order as the labels, and the
 * window is made wide enough for the longest of each. There must be a current document, as it is
 * used without a check.
 */
#include "app/document/size_window.h"

#include "app/document/documents.h"
#include "app/document/window_frame.h"
#include "app/toolkit/number_fields.h"
#include "app/toolkit/units.h"
#include "base/text.h"
#include "kit/drawing.h"
#include "kit/theme.h"
#include "resources/common.h"
#include "resources/document/window.h"

namespace velloro {
namespace {

// A unit other than percent is also the index of its name in the string list that holds the word
// for pixels, so the two numberings have to agree.
std::string unit_name(int unit) { return unit == Unit::percent ? "%" : GetIndString({UnitName::pixels.list, unit}); }

std::string length_text(int pixels, int unit, double resolution) {
    const std::string in_pixels = std::to_string(pixels) + " " + unit_name(Unit::pixels);
    if (unit == Unit::pixels) return in_pixels;
    // The number is formatted first and its decimal point localised afterwards, before the names
    // join it. The pixel count follows in brackets, except when pixels are the unit already.
    const std::string number = format_text("%.2f", units_from_pixels(pixels, unit, resolution, pixels));
    return localise_decimal_point(number) + " " + unit_name(unit) + " (" + in_pixels + ")";
}

std::string resolution_text(const ImageDoc& doc) {
    const bool per_inch = doc.resolution_unit == ResolutionUnit::per_inch;
    const std::string number = format_text("%.1f", per_inch ? doc.resolution : inch_to_cm(doc.resolution));
    return localise_decimal_point(number) + " " +
           GetIndString(per_inch ? UnitName::per_inch : UnitName::per_centimetre);
}

int widest(const std::array<std::string, 3>& texts) {
    return std::max({StringWidth(texts[0]), StringWidth(texts[1]), StringWidth(texts[2])});
}

}  // namespace

std::array<std::string, 3> size_texts(const ImageDoc& doc) {
    return {length_text(doc.width, doc.width_unit, doc.resolution),
            length_text(doc.height, doc.height_unit, doc.resolution), resolution_text(doc)};
}

void size_info_window() {
    constexpr int least_width = 200, height = 65, margin = 10, row_height = 19, top_margin = 4;
    const std::array labels{GetIndString(UnitName::width_label), GetIndString(UnitName::height_label),
                            GetIndString(UnitName::resolution_label)};
    const auto values = size_texts(*current_doc());

    // Declared before the window, so on return the window is destroyed first and the former port
    // comes back after it.
    const PortScope port(current_doc_window());
    const int label_width = widest(labels), value_width = widest(values);
    // The three margins stand left of the labels, between the columns and right of the values:
    // widths of 80 and 150 make 260, while 60 and 70 make 160 and are raised to 200.
    const OwnedWindow window = new_corner_window(std::max(label_width + value_width + 3 * margin, least_width), height);
    SetPort(window.get());
    for (int row = 0; row < 3; ++row) {
        const Rect label = Rect::at(margin, top_margin + row * row_height, label_width, row_height);
        RGBForeColor(Theme::dim_text);
        draw_text_in_rect(labels[row], label, Alignment::right);
        RGBForeColor(Theme::text);
        draw_text_in_rect(values[row], Rect::at(label.right + margin, label.top, value_width, row_height));
    }
    // The rows are drawn once, before this wait; returning closes the window.
    while (StillDown()) {
    }
}

}  // namespace velloro
