// The colours of the hit particles the rules ask the view for: white on a
// struck hero, green on a healed or strengthened one, red for a blow a side
// deals itself, gold for an item.
#pragma once

#include "engine/core/Variant.h"

namespace cp::hit_colors {

inline constexpr Color WHITE(1.0f, 1.0f, 1.0f);
inline constexpr Color GREEN(0.3f, 1.0f, 0.3f);
inline constexpr Color RED(1.0f, 0.2f, 0.2f);
inline constexpr Color GOLD(1.0f, 0.84f, 0.0f);

}  // namespace cp::hit_colors
