// Eight numbers that are calculated with at once, one for each of eight neighbouring pixels.
#pragma once

#include <cstdint>
#include <cstring>

// Vectors are passed differently with and without AVX, which does not matter to functions that stay in their file.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace velloro {

using Lanes = uint32_t __attribute__((vector_size(32)));
using SignedLanes = int32_t __attribute__((vector_size(32)));

inline constexpr SignedLanes lane_numbers{0, 1, 2, 3, 4, 5, 6, 7};

inline SignedLanes as_signed(Lanes lanes) { return reinterpret_cast<SignedLanes>(lanes); }
inline Lanes as_unsigned(SignedLanes lanes) { return reinterpret_cast<Lanes>(lanes); }
inline Lanes in_all_lanes(uint32_t value) { return Lanes{} + value; }

// The value in the lanes where a comparison holds, and 0 in the others.
inline Lanes where(SignedLanes condition, Lanes value) { return as_unsigned(condition) & value; }

inline Lanes at_most(Lanes lanes, uint32_t limit) { return lanes < limit ? lanes : in_all_lanes(limit); }

inline Lanes load_lanes(const uint8_t* p) { return Lanes{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]}; }

inline Lanes load_lanes(const uint32_t* p) {
    Lanes lanes;
    std::memcpy(&lanes, p, sizeof lanes);
    return lanes;
}

inline void store_lanes(uint32_t* p, Lanes lanes) { std::memcpy(p, &lanes, sizeof lanes); }

}  // namespace velloro
