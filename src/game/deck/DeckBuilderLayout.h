// Where the deck builder's parts sit on the 1920 x 1080 canvas and the sizes
// its tiles and buttons share; used only by the DeckBuilder files.
#pragma once

#include "engine/core/Math.h"

namespace cp::deck_layout {

inline constexpr Rect2 BACK_BUTTON{24, 20, 180, 76};
inline constexpr Rect2 PET_NAME{232, 20, 330, 76};
inline constexpr Rect2 POINTS{570, 20, 240, 76};
inline constexpr Rect2 PROGRESS{820, 20, 330, 76};
inline constexpr float TOOLBAR_RIGHT = 24;  // px from the right edge
inline constexpr float TOOLBAR_TOP = 20;
inline constexpr Vector2 TOOL_BUTTON{170, 76};
inline constexpr float MESSAGE_TOP = 100;
inline constexpr float MESSAGE_MAX_WIDTH = 1500;

inline constexpr Rect2 DECK_PANEL{24, 160, 864, 0};  // as tall as its slots
inline constexpr Vector2 SLOT_TILE{130, 182};
inline constexpr int SLOT_COLUMNS = 6;

inline constexpr Rect2 COLLECTION_PANEL{912, 160, 984, 896};
inline constexpr Vector2 STACK_TILE{148, 207};
inline constexpr Vector2 FILTER_BUTTON{110, 56};
inline constexpr Vector2 STAR_BUTTON{150, 56};

inline constexpr int HEADER_FONT = 34;
inline constexpr int SECTION_FONT = 30;
inline constexpr int DECK_BUTTON_FONT = 24;

// Layers of the screen's own overlays: modal panels, then the message line
// (readable over a panel's dim backdrop), then the card detail popup.
inline constexpr int MODAL_LAYER = 800;
inline constexpr int MESSAGE_LAYER = 900;
inline constexpr int POPUP_LAYER = 950;

}  // namespace cp::deck_layout
