// Taking PostScript text apart, for the readers of EPS files and Type 1 fonts. It never reads outside its text.
#pragma once

#include <algorithm>
#include <string_view>

namespace velloro {

constexpr bool is_blank(char c) { return c > 0 && c <= ' '; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_line_end(char c) { return c == '\r' || c == '\n'; }

class TextCursor {
public:
    explicit TextCursor(std::string_view text) : rest_(text) {}

    std::string_view rest() const { return rest_; }
    bool at_end() const { return rest_.empty(); }
    char peek() const { return at_end() ? '\0' : rest_.front(); }

    // Fewer at the end of the text.
    std::string_view take(size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }
    template <class Test>
    std::string_view take_while(Test test) {
        return take(std::find_if_not(rest_.begin(), rest_.end(), test) - rest_.begin());
    }
    std::string_view take_to_line_end() {
        return take_while([](char c) { return !is_line_end(c); });
    }

    void skip_blanks() { take_while(is_blank); }
    // These two stay where they are, and give false, when the text is not there.
    bool skip(std::string_view text) { return rest_.starts_with(text) && skip_past(text); }
    bool skip_past(std::string_view text) {
        const size_t found = rest_.find(text);
        if (found != rest_.npos) rest_.remove_prefix(found + text.size());
        return found != rest_.npos;
    }

private:
    std::string_view rest_;
};

// The value of decimal digits: 0 for none, and at most 999999999.
constexpr int decimal_value(std::string_view digits) {
    constexpr int largest = 999'999'999;
    int value = 0;
    for (const char digit : digits) value = value > largest / 10 ? largest : value * 10 + (digit - '0');
    return value;
}

}  // namespace velloro
