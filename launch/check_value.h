// The state of a check box: 0 unchecked, 1 checked, 2 grayed.
#pragma once

#include <cstdint>

namespace obrisk {

using CheckValue = std::int16_t;

inline constexpr CheckValue kUnchecked = 0;
inline constexpr CheckValue kChecked = 1;
inline constexpr CheckValue kGrayed = 2;

// Only a value of exactly 1 counts as set.
constexpr bool isSet(CheckValue v) {
    return v == kChecked;
}

}  // namespace obrisk
