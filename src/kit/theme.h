// The colours of the interface, for the kit's own drawing and for user items that want to match it.
#pragma once

#include "base/pixel.h"

namespace velloro::Theme {

inline constexpr Pixel desk = 0x8A8C90;
inline constexpr Pixel panel = 0xF2F2F3;  // the background of every window
inline constexpr Pixel field = 0xFFFFFF;  // of edit fields and lists
inline constexpr Pixel well = 0xDADBDE;   // of tracks, pressed buttons and empty areas
inline constexpr Pixel border = 0xB4B6BB;
inline constexpr Pixel text = 0x202226;
inline constexpr Pixel dim_text = 0x74777E;
inline constexpr Pixel accent = 0x3B6EA8;  // what is chosen or active
inline constexpr Pixel pale_accent = 0xD3E1F2;

}  // namespace velloro::Theme
