// The player page's look: its palette of named colours, the layout
// constants its parts share and a few small widget makers, so every part of
// the page draws its panels, rows and texts the same way. The page is dark,
// so its gold and lavender texts read clearly.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/StyleBox.h"

namespace cp {

class Button;
class Control;
class Node;

namespace player_look {

constexpr Color hex(uint32_t rgb, float a = 1.0f) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

inline constexpr Color COLOR_GOLD = hex(0xf0c040);
inline constexpr Color COLOR_GOLD2 = hex(0xd4a853);
inline constexpr Color COLOR_TEXT = hex(0xf2f2fa);
inline constexpr Color COLOR_TEXT2 = hex(0xaaaacc);
inline constexpr Color COLOR_GREEN2 = hex(0x6ab04c);
inline constexpr Color COLOR_BLUE = hex(0x4a80c0);
inline constexpr Color COLOR_PINK = hex(0xe08aaa);
inline constexpr Color COLOR_PURPLE = hex(0x9a6ac0);
inline constexpr Color COLOR_RED = hex(0xff4d4d);
inline constexpr Color COLOR_SEPARATOR = hex(0x3c4470);
inline constexpr Color COLOR_BG = hex(0x151a30);     // the screen behind everything
inline constexpr Color COLOR_PANEL = hex(0x222a4a);  // header, pages, bars, windows
inline constexpr Color COLOR_CARD = hex(0x2c3560);   // sections, list items, cells
inline constexpr Color COLOR_RIM = hex(0x46508a);

inline constexpr float CONTENT_W = 580;
inline constexpr float LIST_ITEM_HEIGHT = 96;
inline constexpr float INFO_ITEM_HEIGHT = 72;
inline constexpr float CORE_CELL_HEIGHT = 120;
inline constexpr int CARD_GRID_COLUMNS = 4;
inline constexpr int CHAR_GRID_COLUMNS = 2;
inline constexpr int FONT_CARD_TITLE = 26;
inline constexpr int FONT_BODY = 22;
inline constexpr int FONT_SMALL = 18;
inline constexpr int FONT_TINY = 16;

// A rounded box of `fill` with a rim.
StyleBoxPtr box(Color fill, Color rim = COLOR_RIM, float radius = 12, float padding = 12, float rim_width = 2);
// The page's flat button look: #6b76a3 with white text (the deck builder's).
void _apply_deck_btn_style(Button* button);
// A thin line across a container.
Control* _add_separator(Node* container, float width = CONTENT_W);

}  // namespace player_look
}  // namespace cp
