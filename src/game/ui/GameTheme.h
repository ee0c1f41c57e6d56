// GameTheme: the colours and sizes every screen shares where its own rules
// leave them open. They are those of the game's button look (cream fill,
// navy text and rim, rounded corners), so panels, dialogs, stub screens and
// drawn pictures match the buttons. The factories return fresh styles, so a
// screen may change its copy.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/StyleBox.h"

namespace cp {

class HSlider;
class Label;
class Node;
class TextField;

class GameTheme {
public:
    // --- palette ---
    static constexpr Color CREAM{0.98f, 0.95f, 0.87f, 1.0f};    // button and panel fill
    static constexpr Color NAVY{0.129f, 0.173f, 0.353f, 1.0f};  // text and rims, #212C5A
    static constexpr Color GREY{0.6f, 0.6f, 0.6f, 1.0f};        // disabled text, #999999
    static constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color GOLD{0.85f, 0.62f, 0.13f, 1.0f};   // titles that stand out
    static constexpr Color SKY{0.85f, 0.91f, 0.97f, 1.0f};    // plain screen background
    static constexpr Color BACKDROP{0.0f, 0.0f, 0.0f, 0.6f};  // dim behind modal panels
    static constexpr Color TOAST_FILL{0.0f, 0.0f, 0.0f, 0.85f};

    // --- sizes (canvas pixels) ---
    static constexpr int BUTTON_FONT_SIZE = 32;
    static constexpr int TITLE_FONT_SIZE = 40;
    static constexpr int BODY_FONT_SIZE = 26;
    static constexpr float CORNER_RADIUS = 14;  // buttons and small boxes
    static constexpr float PANEL_RADIUS = 24;   // dialog panels
    static constexpr float RIM_WIDTH = 3;
    static constexpr float PANEL_PADDING = 32;  // inside a dialog panel
    static constexpr float SPACING = 16;        // between rows of a panel

    // A cream box with a navy rim: what dialogs and cards of text sit on.
    static StyleBoxPtr panel_style(float radius = PANEL_RADIUS, float padding = PANEL_PADDING);
    // A flat rounded box of one colour, without rim.
    static StyleBoxPtr flat_style(Color fill, float radius = CORNER_RADIUS, float padding = 0);
    // A flat rounded box of `fill` with a rim of `rim`.
    static StyleBoxPtr rimmed_style(Color fill, Color rim, float rim_width, float radius = CORNER_RADIUS,
                                    float padding = 0);
    // Navy or white, whichever reads better on `fill`.
    static Color text_on(Color fill);
    // Gives a label the theme's font size and colour.
    static void style_label(Label* label, int font_size = BODY_FONT_SIZE, Color color = NAVY);
    // A new label under `parent` with its text, in the theme's look (a label
    // lets the pointer through on its own).
    static Label* add_label(Node* parent, const std::string& name, const std::string& text,
                            int font_size = BODY_FONT_SIZE, Color color = NAVY);
    // A navy track and grabber that read on the cream panels.
    static void style_slider(HSlider* slider);
    // A white field with a navy rim (thicker while focused) and navy text,
    // so typed text reads on the cream panels; read-only fields alike.
    static void style_text_field(TextField* field, int font_size = BODY_FONT_SIZE);
};

}  // namespace cp
