/*
 * Makes the page's shared style boxes, flat buttons and separator lines, using the palette and
 * font sizes of its header.
 */
#include "game/player/PlayerHomeLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "game/ui/GameTheme.h"

namespace cp::player_look {

// The rim width comes last here but before the radius in rimmed_style, so keep the two orders
// apart when adding a parameter.
StyleBoxPtr box(Color fill, Color rim, float radius, float padding, float rim_width) {
    return GameTheme::rimmed_style(fill, rim, rim_width, radius, padding);
}

void _apply_deck_btn_style(Button* button) {
    if (!button) return;
    // Rim and fill share one colour and the rim is 0 wide. Hover adds 0x10 to each channel and
    // pressed takes 0x10 away: 0x6b becomes 0x7b or 0x5b.
    auto flat = [](uint32_t rgb) { return box(hex(rgb), hex(rgb), 10, 8, 0); };
    button->add_theme_stylebox_override("normal", flat(0x6b76a3));
    button->add_theme_stylebox_override("hover", flat(0x7b86b3));
    button->add_theme_stylebox_override("pressed", flat(0x5b6693));
    for (const char* state : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
        button->add_theme_color_override(state, Color(1, 1, 1, 1));
    button->add_theme_color_override("font_disabled_color", Color(0.7f, 0.7f, 0.7f, 1));
    button->add_theme_font_size_override("font_size", FONT_BODY);
}

Control* _add_separator(Node* container, float width) {
    auto* line = container->make_child<ColorRect>("Separator");
    line->set_color(COLOR_SEPARATOR);
    line->set_custom_minimum_size({width, 2});
    line->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Shrinking to the centre keeps the line at its minimum width in a wider container.
    line->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    return line;
}

}  // namespace cp::player_look
