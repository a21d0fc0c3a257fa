// A text is a string of bytes: UTF-8 when it comes from the user or the interface resources, perhaps the Toolbox's
// 8-bit character set when it comes from a library. Texts are compared and stored as they are.
#pragma once

#include <string>
#include <string_view>

namespace velloro {

inline constexpr std::string_view ellipsis = "…";

// The text as valid UTF-8. The kit calls this for everything it shows.
std::string to_unicode(std::string_view text);

// The start of the text, at most max_bytes long, without splitting a character.
std::string cut_text(std::string_view text, size_t max_bytes);

// Compares ASCII letters in either case.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// The order of the lists of names: byte by byte, each taken as signed.
bool name_sorts_before(std::string_view a, std::string_view b);

// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string format_text(const char* format, ...);

}  // namespace velloro
