// The types of the resource names that the build generates from resources/, such as Message::out_of_memory.
#pragma once

#include <cstdint>
#include <string_view>

namespace velloro {

// A four-character code, the first character in the top byte.
using OSType = uint32_t;

constexpr OSType os_type(std::string_view code) {
    OSType type = 0;
    for (const char c : code) type = type << 8 | static_cast<uint8_t>(c);
    return type;
}

// An item of a string list, counted from 1. The default names no text.
struct TextId {
    int list = 0;
    int item = 0;

    friend constexpr bool operator==(TextId, TextId) = default;
};

enum class AlertId : int {};
enum class CursorId : int {};
enum class DialogId : int {};
enum class MenuId : int {};
enum class PatternListId : int {};
enum class PictureId : int {};
enum class SizeListId : int {};

// An item of a menu, counted from 1. The default names no item.
struct MenuItemId {
    MenuId menu{};
    int item = 0;

    friend constexpr bool operator==(MenuItemId, MenuItemId) = default;
};

}  // namespace velloro
