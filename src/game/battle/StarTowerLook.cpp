#include "game/battle/StarTowerLook.h"

#include <algorithm>

#include "engine/ui/Button.h"

namespace cp::tower_look {

namespace {

Color scaled(Color c, float by) {
    return Color(std::min(1.0f, c.r * by), std::min(1.0f, c.g * by), std::min(1.0f, c.b * by), c.a);
}

}  // namespace

StyleBoxPtr rounded_box(Color fill, Color border, float border_width, float radius, float padding) {
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_border_color(border);
    box->set_border_width_all(border_width);
    box->set_corner_radius_all(radius);
    box->set_content_margin_all(padding);
    return box;
}

void style_flat_button(Button* button, Color fill, Color text) {
    if (!button) return;
    const float radius = 18;
    Color faded(0.45f, 0.47f, 0.55f, 1);
    button->add_theme_stylebox_override("normal", rounded_box(fill, fill, 0, radius));
    button->add_theme_stylebox_override("hover", rounded_box(scaled(fill, 1.12f), fill, 0, radius));
    button->add_theme_stylebox_override("pressed", rounded_box(scaled(fill, 0.82f), fill, 0, radius));
    button->add_theme_stylebox_override("disabled", rounded_box(faded, faded, 0, radius));
    button->add_theme_stylebox_override("focus", rounded_box(fill, fill, 0, radius));
    for (const char* name : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
        button->add_theme_color_override(name, text);
    button->add_theme_color_override("font_disabled_color", Color(0.8f, 0.82f, 0.88f, 1));
    button->add_theme_font_size_override("font_size", 30);
}

}  // namespace cp::tower_look
