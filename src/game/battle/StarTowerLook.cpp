/*
 * Dresses the screen's flat buttons: one fill colour yields the boxes for the normal, hover,
 * pressed and focus states, while the disabled state has a fixed grey, so a greyed button looks
 * the same whatever its fill.
 */
#include "game/battle/StarTowerLook.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/ui/GameTheme.h"

namespace cp::tower_look {

namespace {

// Channels are capped at 1 and alpha is kept: GOLD's red, 0.94 times 1.12, would be 1.05 and
// becomes 1.
Color scaled(Color c, float by) {
    return Color(std::min(1.0f, c.r * by), std::min(1.0f, c.g * by), std::min(1.0f, c.b * by), c.a);
}

}  // namespace

void style_flat_button(Button* button, Color fill, Color text) {
    if (!button) return;
    const float radius = 18;
    Color faded(0.45f, 0.47f, 0.55f, 1);
    button->add_theme_stylebox_override("normal", GameTheme::flat_style(fill, radius));
    button->add_theme_stylebox_override("hover", GameTheme::flat_style(scaled(fill, 1.12f), radius));
    button->add_theme_stylebox_override("pressed", GameTheme::flat_style(scaled(fill, 0.82f), radius));
    button->add_theme_stylebox_override("disabled", GameTheme::flat_style(faded, radius));
    button->add_theme_stylebox_override("focus", GameTheme::flat_style(fill, radius));
    for (const char* name : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
        button->add_theme_color_override(name, text);
    button->add_theme_color_override("font_disabled_color", Color(0.8f, 0.82f, 0.88f, 1));
    button->add_theme_font_size_override("font_size", 30);
}

}  // namespace cp::tower_look
