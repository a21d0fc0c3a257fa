/*
 * Converts between numbers and the text of dialog fields. Reading turns the user's separator into
 * a point before parsing, and writing formats with a point and then puts the separator back, so
 * the parsing and formatting themselves do not depend on the locale. read_dialog_real is the
 * strict reader, with alerts; read_dialog_double is the lenient one, which convert_dialog_number
 * uses.
 */
#include "app/toolkit/number_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/toolkit/alerts.h"
#include "app/toolkit/units.h"
#include "base/text.h"
#include "kit/session.h"
#include "resources/common.h"
#include "resources/toolkit/dialogs.h"

namespace velloro {
namespace {

// Without leading blanks, and with a point for the separator.
std::string plain_form(std::string_view text, char separator) {
    // For a text that is empty or all blanks the search gives npos; the minimum turns that into
    // the size, so that substr gives an empty string and does not throw.
    std::string plain(text.substr(std::min(text.find_first_not_of(' '), text.size())));
    std::replace(plain.begin(), plain.end(), separator, '.');
    return plain;
}

std::optional<double> scan(std::string_view text) {
    // from_chars takes a minus but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const std::errc error = std::from_chars(text.begin(), text.end(), value).ec;
    // A number too large for a double, such as 1e999, still counts as a number, so
    // read_dialog_real complains about the range and not about the text.
    if (error == std::errc::result_out_of_range) return HUGE_VAL;
    return error == std::errc{} ? std::optional(value) : std::nullopt;
}

// Qt takes on the user's locale, and with it printf's decimal separator.
std::string with_decimals(double value, int decimals) {
    constexpr double largest_shown = 1e9;
    char text[32];
    // The limit keeps the text within the buffer: a sign, ten digits, a point and three decimals
    // take 15 characters.
    const double shown = std::clamp(value, -largest_shown, largest_shown);
    return {text, std::to_chars(text, std::end(text), shown, std::chars_format::fixed, decimals).ptr};
}

}  // namespace

std::optional<double> parse_real(std::string_view text, char separator) {
    const std::string plain = plain_form(text, separator);
    // The character check keeps out words that from_chars would accept, such as "inf" and "nan",
    // and refuses "12 cm" because of its letters.
    return plain.find_first_not_of("0123456789.eE+-") == plain.npos ? scan(plain) : std::nullopt;
}

std::optional<int32_t> parse_whole_number(std::string_view text) {
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, which refuses "12a". As from_chars accepts a minus by itself, "+-5"
    // has to be refused separately.
    const bool whole = error == std::errc{} && end == text.data() + text.size() && !(plus && text.starts_with('-'));
    return whole ? std::optional(value) : std::nullopt;
}

std::string format_number(double value, int unit) {
    if (unit == Unit::pixels) return std::to_string(round_to_int(value));
    // Closing zeros go, but one decimal stays: 2.500 becomes 2.5, and 2.000 becomes 2.0.
    std::string text = with_decimals(value, 3);
    while (text.ends_with('0') && !text.ends_with(".0")) text.pop_back();
    return text;
}

std::string localise_decimal_point(std::string text) {
    std::replace(text.begin(), text.end(), '.', decimal_separator());
    return text;
}

PictureMemory picture_memory(int width, int height) {
    constexpr int64_t pixels_a_kilobyte = 256, pixels_a_megabyte = 1024 * pixels_a_kilobyte;
    // Widened before multiplying, since the product of two large sides may not fit in an int.
    const int64_t pixels = int64_t{width} * height;
    const int64_t unit = pixels < pixels_a_megabyte ? pixels_a_kilobyte : pixels_a_megabyte;
    // Adding unit - 1 rounds the division up. 100 by 100 pixels give (10000 + 255) / 256 = 40
    // kilobytes; 640 by 480 are 307200 pixels, past the 262144 of a megabyte, and give 2
    // megabytes.
    return {std::to_string((pixels + unit - 1) / unit),
            GetIndString(unit == pixels_a_kilobyte ? Message::kilobytes : Message::megabytes)};
}

void range_alert(double minimum, double maximum) {
    const std::string low = localise_decimal_point(format_text("%g", minimum));
    const std::string high = localise_decimal_point(format_text("%g", maximum));
    error_alert(Message::out_of_range,
                GetIndString(ToolkitText::range_from) + low + GetIndString(ToolkitText::range_to) + high + ".");
}

std::optional<double> read_dialog_real(DialogPtr dialog, int item, double minimum, double maximum) {
    const std::optional<double> value = parse_real(GetIText(dialog, item), decimal_separator());
    // Without a range, a text that is no number comes back as nothing too, but silently.
    if (minimum > maximum || (value && *value >= minimum && *value <= maximum)) return value;
    if (value) {
        range_alert(minimum, maximum);
    } else {
        error_alert(Message::not_a_number);
    }
    SelIText(dialog, item);
    return std::nullopt;
}

double read_dialog_double(DialogPtr dialog, int item) {
    const std::string text = plain_form(GetIText(dialog, item), decimal_separator());
    // The text must start with a digit or a point: "12 cm" gives 12, while "-5" and "cm" give 0.
    return text.find_first_of("0123456789.") == 0 ? scan(text).value_or(0) : 0;
}

void write_dialog_real1(DialogPtr dialog, int item, double value) {
    if (std::isfinite(value)) SetIText(dialog, item, localise_decimal_point(with_decimals(value, 1)));
}

void write_dialog_number(DialogPtr dialog, int item, double value, int unit) {
    if (std::isfinite(value)) SetIText(dialog, item, localise_decimal_point(format_number(value, unit)));
}

void convert_dialog_number(DialogPtr dialog, int item, int old_unit, int new_unit, double resolution,
                           double reference) {
    // If one old unit comes to no positive number of pixels, the length cannot be carried over,
    // and the field keeps its text.
    if (units_to_pixels(1, old_unit, resolution, reference) <= 0) return;
    const double pixels = units_to_pixels(read_dialog_double(dialog, item), old_unit, resolution, reference);
    write_dialog_number(dialog, item, units_from_pixels(pixels, new_unit, resolution, reference), new_unit);
    // Only the field being edited is selected again, so that the conversion does not move the user
    // to another field.
    if (active_edit_item(dialog) == item) SelIText(dialog, item);
}

}  // namespace velloro
