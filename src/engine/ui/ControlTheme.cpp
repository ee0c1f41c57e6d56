// Theme lookups of Control: the control's own override first, then the
// default theme's entry for its widget type.
#include "engine/ui/Control.h"

namespace cp {

namespace {

// Used when neither the control nor the theme has the entry, unlike a missing constant, which
// reads as 0.
constexpr int FALLBACK_FONT_SIZE = 16;

}  // namespace

void Control::add_theme_color_override(std::string_view name, Color c) {
    _colors.set(name, c);
    // Colours take no part in measuring, so a redraw is enough; the other override kinds here can
    // change the minimum size and go through update_minimum_size.
    queue_redraw();
}

void Control::add_theme_constant_override(std::string_view name, int v) {
    _constants.set(name, v);
    // GridContainer, for example, passes its separation constants into its minimum size, so a new
    // value must be measured and not just drawn.
    update_minimum_size();
}

void Control::add_theme_font_size_override(std::string_view name, int size) {
    _font_sizes.set(name, size);
    update_minimum_size();
}

void Control::add_theme_stylebox_override(std::string_view name, StyleBoxPtr style) {
    _styles.set(name, std::move(style));
    update_minimum_size();
}

void Control::add_theme_icon_override(std::string_view name, TexturePtr icon) {
    _icons.set(name, std::move(icon));
    update_minimum_size();
}

void Control::remove_theme_color_override(std::string_view name) {
    // Nothing is refreshed when there was no such override to remove.
    if (_colors.remove(name)) queue_redraw();
}

void Control::remove_theme_constant_override(std::string_view name) {
    if (_constants.remove(name)) update_minimum_size();
}

void Control::remove_theme_font_size_override(std::string_view name) {
    if (_font_sizes.remove(name)) update_minimum_size();
}

void Control::remove_theme_stylebox_override(std::string_view name) {
    if (_styles.remove(name)) update_minimum_size();
}

void Control::remove_theme_icon_override(std::string_view name) {
    if (_icons.remove(name)) update_minimum_size();
}

Color Control::get_theme_color(std::string_view name) const {
    if (const Color* c = _colors.find(name)) return *c;
    // get_theme_type is virtual, so the same call on an HSlider looks under "HSlider". A name
    // found in neither place gives opaque white.
    if (const Color* c = Theme::get_default().colors.find(get_theme_type(), name)) return *c;
    return Color(1, 1, 1, 1);
}

int Control::get_theme_constant(std::string_view name) const {
    if (const int* v = _constants.find(name)) return *v;
    if (const int* v = Theme::get_default().constants.find(get_theme_type(), name)) return *v;
    return 0;
}

int Control::get_theme_font_size(std::string_view name) const {
    if (const int* v = _font_sizes.find(name)) return *v;
    if (const int* v = Theme::get_default().font_sizes.find(get_theme_type(), name)) return *v;
    return FALLBACK_FONT_SIZE;
}

StyleBoxPtr Control::get_theme_stylebox(std::string_view name) const {
    // Only the presence of the entry is tested, so an override holding null hides the theme's
    // style instead of falling through to it.
    if (const StyleBoxPtr* s = _styles.find(name)) return *s;
    if (const StyleBoxPtr* s = Theme::get_default().styleboxes.find(get_theme_type(), name)) return *s;
    return nullptr;
}

TexturePtr Control::get_theme_icon(std::string_view name) const {
    if (const TexturePtr* t = _icons.find(name)) return *t;
    if (const TexturePtr* t = Theme::get_default().icons.find(get_theme_type(), name)) return *t;
    // Callers must cope with null; HSlider then draws a circle in place of a grabber icon.
    return nullptr;
}

}  // namespace cp
