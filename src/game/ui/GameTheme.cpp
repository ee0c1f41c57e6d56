#include "game/ui/GameTheme.h"

#include <memory>

#include "engine/ui/Label.h"

namespace cp {

StyleBoxPtr GameTheme::panel_style(float radius, float padding) {
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(CREAM);
    box->set_border_color(NAVY);
    box->set_border_width_all(RIM_WIDTH);
    box->set_corner_radius_all(radius);
    box->set_content_margin_all(padding);
    box->set_shadow_size(12);
    box->set_shadow_offset({0, 6});
    box->set_shadow_color(Color(0, 0, 0, 0.35f));
    return box;
}

StyleBoxPtr GameTheme::flat_style(Color fill, float radius, float padding) {
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_corner_radius_all(radius);
    box->set_content_margin_all(padding);
    return box;
}

// Relative luminance decides: saturated blues and purples take white text,
// pale and bright fills keep the navy.
Color GameTheme::text_on(Color fill) {
    float luminance = 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b;
    return luminance < 0.45f ? WHITE : NAVY;
}

void GameTheme::style_label(Label* label, int font_size, Color color) {
    if (!label) return;
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_color_override("font_color", color);
}

}  // namespace cp
