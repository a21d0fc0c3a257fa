// Numbers in the edit fields of dialogs, with the user's decimal separator.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/dialogs.h"

namespace velloro {

// For a field that holds no number, or one outside the range, it shows an alert, selects the field and gives nothing.
// With a minimum above the maximum there is no range, and no alert.
std::optional<double> read_dialog_real(DialogPtr dialog, int item, double minimum, double maximum);

// The number that the field begins with, or 0.
double read_dialog_double(DialogPtr dialog, int item);

// These leave the field as it is when the value is not finite.
void write_dialog_real1(DialogPtr dialog, int item, double value);
void write_dialog_number(DialogPtr dialog, int item, double value, int unit);

// Shows the field's length in another unit.
void convert_dialog_number(DialogPtr dialog, int item, int old_unit, int new_unit, double resolution,
                           double reference = 0);

// The same on plain texts.
std::optional<double> parse_real(std::string_view text, char separator);
std::optional<int32_t> parse_whole_number(std::string_view text);  // digits of 32 bits after a sign, "+" or "-", if any
std::string format_number(double value, int unit);  // whole pixels, other units with up to three decimals
std::string localise_decimal_point(std::string text);

// What the pixels of a picture take, in kilobytes or megabytes, rounded up.
struct PictureMemory {
    std::string amount;
    std::string unit;
};
PictureMemory picture_memory(int width, int height);

// Error 13, with the range in words.
void range_alert(double minimum, double maximum);

}  // namespace velloro
