/*
 * Tells UTF-8 from 8-bit text by the bytes alone, since a text carries no mark of its encoding.
 * to_unicode and cut_text both rest on that test: a text that passes is UTF-8 to them, and in one
 * that fails each byte is a character. The comparisons work on the bytes as they stand.
 */
#include "base/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace velloro {
namespace {

// Bytes 128 to 255 of the Toolbox's character set.
constexpr std::u16string_view upper_half =
    u"ÄÅÇÉÑÖÜáàâäãåçéèêëíìîïñóòôöõúùûü"
    u"†°¢£§•¶ß®©™´¨≠ÆØ∞±≤≥¥µ∂∑∏π∫ªºΩæø"
    u"¿¡¬√ƒ≈∆«»…\u00A0ÀÃÕŒœ–—“”‘’÷◊ÿŸ⁄€‹›ﬁﬂ"
    u"‡·‚„‰ÂÊÁËÈÍÎÏÌÓÔ\uF8FFÒÚÛÙıˆ˜¯˘˙˚¸˝˛ˇ";

bool continues_character(char c) { return (c & 0xC0) == 0x80; }

bool is_utf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        if (lead < 0x80) continue;
        // 0x80 to 0xBF continue a character, 0xC0 and 0xC1 could start nothing but overlong forms,
        // and leads above 0xF4 lie beyond Unicode.
        if (lead < 0xC2 || lead > 0xF4) return false;
        for (int rest = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3; rest > 0; --rest) {
            if (i == text.size() || !continues_character(text[i++])) return false;
        }
    }
    return true;
}

// Needs a code of at least 0x80, as there is no one-byte branch. U+00C4 gives 0xC0 | 3 and 0x80 |
// 4, the bytes C3 84.
void append_utf8(std::string& text, char16_t code) {
    if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
    } else {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (code & 0x3F));
}

char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string to_unicode(std::string_view text) {
    if (is_utf8(text)) return std::string(text);
    std::string converted;
    for (const char c : text) {
        if (c & 0x80) {
            append_utf8(converted, upper_half[c & 0x7F]);
        } else {
            converted += c;
        }
    }
    return converted;
}

std::string cut_text(std::string_view text, size_t max_bytes) {
    // text[max_bytes] is the first byte left out; if it continues a character, the cut moves back
    // to that character's lead. The bytes 61 C3 A9 cut to 2 leave just 61.
    if (text.size() > max_bytes && is_utf8(text)) {
        while (continues_character(text[max_bytes])) --max_bytes;
    }
    return std::string(text.substr(0, max_bytes));
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return to_lower(x) == to_lower(y); });
}

bool name_sorts_before(std::string_view a, std::string_view b) {
    // Bytes from 0x80 up count as negative, so a name that starts with an accented letter comes
    // before all ASCII ones.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), std::less<signed char>());
}

std::string format_text(const char* format, ...) {
    va_list values, values_again;
    va_start(values, format);
    // Measuring uses up the first list, so writing needs its own copy. A negative result, which
    // means failure, is taken as length 0.
    va_copy(values_again, values);
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, values), 0), ' ');
    std::vsnprintf(text.data(), text.size() + 1, format, values_again);
    va_end(values_again);
    va_end(values);
    return text;
}

}  // namespace velloro
