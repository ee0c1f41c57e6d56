/*
 * Builds style boxes and applies them, with fonts and colours, to labels, sliders and text fields
 * as per-control overrides. The box factories allocate a new StyleBoxFlat on each call, and
 * panel_style starts from rimmed_style and adds a shadow. The styling functions return quietly on
 * a null control, so callers need not test first. The grabber picture is the one cached resource
 * here.
 */
#include "game/ui/GameTheme.h"

#include <cmath>
#include <memory>

#include "engine/core/ColorMath.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/HSlider.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"

namespace cp {

namespace {

// A navy disc with a cream ring, drawn once and cached.
TexturePtr grabber_texture() {
    return PixelTexture::get("GameTheme.grabber", 40, 40, [](int x, int y, int w, int h) {
        // Distances are taken from pixel centres, hence the added 0.5.
        float r = w / 2.0f, d = std::hypot(x + 0.5f - r, y + 0.5f - h / 2.0f);
        // At 40 px the radius is 20, so the cream ring lies between 13 and 16 px from the centre:
        // a pixel 14.5 px out is cream, one 17 px out is navy again.
        Color c = d > r - 7 && d < r - 4 ? GameTheme::CREAM : GameTheme::NAVY;
        // Set after the colour is picked, since both palette colours are opaque and would
        // otherwise fill the square's corners.
        c.a = PixelTexture::circle_coverage(x, y, w, h);
        return c;
    });
}

}  // namespace

StyleBoxPtr GameTheme::panel_style(float radius, float padding) {
    StyleBoxPtr style = rimmed_style(CREAM, NAVY, RIM_WIDTH, radius, padding);
    // The cast holds only while rimmed_style returns a StyleBoxFlat; a change of type there must
    // be followed here.
    auto* box = static_cast<StyleBoxFlat*>(style.get());
    box->set_shadow_size(12);
    box->set_shadow_offset({0, 6});
    box->set_shadow_color(Color(0, 0, 0, 0.35f));
    return style;
}

StyleBoxPtr GameTheme::rimmed_style(Color fill, Color rim, float rim_width, float radius, float padding) {
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_border_color(rim);
    box->set_border_width_all(rim_width);
    box->set_corner_radius_all(radius);
    box->set_content_margin_all(padding);
    return box;
}

StyleBoxPtr GameTheme::flat_style(Color fill, float radius, float padding) {
    auto box = std::make_shared<StyleBoxFlat>();
    box->set_bg_color(fill);
    box->set_corner_radius_all(radius);
    box->set_content_margin_all(padding);
    return box;
}

// Whichever of the two has the greater contrast against the fill.
Color GameTheme::text_on(Color fill) {
    // A tie goes to navy.
    return color_math::contrast_ratio(NAVY, fill) >= color_math::contrast_ratio(WHITE, fill) ? NAVY : WHITE;
}

void GameTheme::style_label(Label* label, int font_size, Color color) {
    if (!label) return;
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_color_override("font_color", color);
}

Label* GameTheme::add_label(Node* parent, const std::string& name, const std::string& text, int font_size,
                            Color color) {
    // The parent is dereferenced at once, so it must not be null, unlike the label given to
    // style_label.
    auto* label = parent->make_child<Label>(name);
    label->set_text(text);
    style_label(label, font_size, color);
    return label;
}

void GameTheme::style_slider(HSlider* slider) {
    if (!slider) return;
    Color track = NAVY;
    track.a = 0.25f;
    slider->add_theme_stylebox_override("slider", flat_style(track, 6));
    slider->add_theme_stylebox_override("grabber_area", flat_style(NAVY, 6));
    slider->add_theme_stylebox_override("grabber_area_highlight", flat_style(NAVY, 6));
    slider->add_theme_constant_override("track_height", 12);
    slider->add_theme_icon_override("grabber", grabber_texture());
    slider->add_theme_icon_override("grabber_disabled", grabber_texture());
}

void GameTheme::style_text_field(TextField* field, int font_size) {
    if (!field) return;
    // The focus look is drawn over the normal one: only its thicker rim.
    auto box = [](float rim) {
        auto b = std::make_shared<StyleBoxFlat>();
        b->set_bg_color(WHITE);
        // A rim of 2 fills the centre white; a rim of 4 leaves it open, so the focus box does not
        // paint over what lies beneath. A further state that is drawn on its own needs a rim below
        // 3 to get its white fill.
        b->draw_center = rim < 3;
        b->set_border_color(NAVY);
        b->set_border_width_all(rim);
        b->set_corner_radius_all(10);
        // The margin is the same for every rim, so it does not change with focus.
        b->set_content_margin_all(12);
        return b;
    };
    field->add_theme_stylebox_override("normal", box(2));
    field->add_theme_stylebox_override("focus", box(4));
    // A read-only field (a text to copy) looks the same.
    field->add_theme_stylebox_override("read_only", box(2));
    field->add_theme_color_override("font_uneditable_color", NAVY);
    field->add_theme_font_size_override("font_size", font_size);
    field->add_theme_color_override("font_color", NAVY);
    field->add_theme_color_override("caret_color", NAVY);
    Color hint = NAVY;
    hint.a = 0.45f;
    field->add_theme_color_override("font_placeholder_color", hint);
    Color selection = NAVY;
    selection.a = 0.25f;
    field->add_theme_color_override("selection_color", selection);
}

}  // namespace cp
