// Settings also come from recorded scripts, so each effect checks its own before it runs.
#pragma once

#include <type_traits>

namespace velloro {

// Both limits are included. Not-a-number is within no limits.
template <class T>
constexpr bool within(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value >= low && value <= high;
}

}  // namespace velloro
