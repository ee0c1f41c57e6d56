// The Star Tower screen's look: a night-blue screen on which the layer cards,
// the popup and its buttons stand out in gold, with the colours of each
// layer state, and two small style makers the screen's parts share.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/StyleBox.h"

namespace cp {

class Button;

namespace tower_look {

inline constexpr Color SCREEN_BG{0.06f, 0.07f, 0.15f, 1};
inline constexpr Color HEADER_BG{0.09f, 0.10f, 0.21f, 1};
inline constexpr Color FILL_CARD{0.14f, 0.15f, 0.29f, 1};
inline constexpr Color FILL_DARK{0.09f, 0.09f, 0.16f, 1};
inline constexpr Color PLATE_FILL{0.08f, 0.08f, 0.14f, 1};
inline constexpr Color POPUP_FILL{0.11f, 0.11f, 0.22f, 1};
inline constexpr Color OUTLINE{0.04f, 0.04f, 0.09f, 1};

inline constexpr Color GOLD{0.94f, 0.75f, 0.25f, 1};
inline constexpr Color GREEN{0.35f, 0.72f, 0.42f, 1};
inline constexpr Color RED{0.85f, 0.25f, 0.25f, 1};
inline constexpr Color ORANGE{0.95f, 0.6f, 0.2f, 1};
inline constexpr Color RED_ORANGE{0.95f, 0.4f, 0.15f, 1};
inline constexpr Color DEEP_RED{0.75f, 0.15f, 0.2f, 1};

inline constexpr Color TEXT_MAIN{0.96f, 0.96f, 1.0f, 1};
inline constexpr Color TEXT_SOFT{0.72f, 0.75f, 0.88f, 1};
inline constexpr Color TEXT_DIM{0.55f, 0.57f, 0.68f, 1};
inline constexpr Color TEXT_LIGHT_RED{1.0f, 0.55f, 0.55f, 1};
inline constexpr Color TEXT_PINK_RED{1.0f, 0.45f, 0.55f, 1};
inline constexpr Color RIM_DIM{0.3f, 0.33f, 0.46f, 1};

inline constexpr Color PRIMARY_FILL = GOLD;
inline constexpr Color PRIMARY_TEXT{0.1f, 0.13f, 0.3f, 1};
inline constexpr Color SECONDARY_FILL{0.4f, 0.45f, 0.58f, 1};
inline constexpr Color SECONDARY_TEXT{0.97f, 0.97f, 1.0f, 1};

// A flat button of `fill` (lighter when hovered, darker when pressed, faded
// when disabled) with rounded corners of 18 px and `text` in its colour.
void style_flat_button(Button* button, Color fill, Color text);

}  // namespace tower_look

}  // namespace cp
