/*
 * Measures and draws a text with an optional icon over the style of the current draw mode. The
 * setters drop the cached text layout when it no longer fits and ask for a new measure or a
 * redraw. get_minimum_size() and _draw() share _text_layout(), _icon_size() and the same gap rule,
 * so a change to one of them has to suit both.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/ui/UiStats.h"

namespace cp {

namespace {

// Indexed directly by DrawMode, so the rows of LOOKS must keep the order of that enum.
struct StateLook {
    const char* style;
    const char* font_color;
};

// Each draw mode's style and text colour, with the entry used when a theme lacks it.
constexpr StateLook LOOKS[] = {
    {"normal", "font_color"},                 // DRAW_NORMAL
    {"pressed", "font_pressed_color"},        // DRAW_PRESSED
    {"hover", "font_hover_color"},            // DRAW_HOVER
    {"disabled", "font_disabled_color"},      // DRAW_DISABLED
    {"pressed", "font_hover_pressed_color"},  // DRAW_HOVER_PRESSED
};

}  // namespace

Button::Button() = default;
Button::Button(std::string name) : BaseButton(std::move(name)) {}

void Button::set_text(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    // -1 matches no real font size and so marks the layout stale. It is set before
    // update_minimum_size(), which may measure the text at once.
    _layout_font_size = -1;
    update_minimum_size();
}

void Button::set_button_icon(TexturePtr icon) {
    if (icon == _icon) return;
    _icon = std::move(icon);
    update_minimum_size();
}

void Button::set_text_alignment(HorizontalAlignment a) {
    if (a == _align) return;
    _align = a;
    _layout_font_size = -1;
    queue_redraw();
}

void Button::set_expand_icon(bool on) {
    if (on == _expand_icon) return;
    _expand_icon = on;
    update_minimum_size();
}

void Button::set_flat(bool on) {
    if (on == _flat) return;
    _flat = on;
    update_minimum_size();
}

void Button::set_clip_text(bool on) {
    if (on == _clip_text) return;
    _clip_text = on;
    update_minimum_size();
}

// Lays the text out only when the theme's font size differs from the cached one. Text and
// alignment are not compared here, so whatever changes them must reset _layout_font_size.
const TextLayout& Button::_text_layout() const {
    int fs = get_theme_font_size("font_size");
    if (fs != _layout_font_size) {
        HorizontalAlign align = _align == HORIZONTAL_ALIGNMENT_CENTER  ? HorizontalAlign::CENTER
                                : _align == HORIZONTAL_ALIGNMENT_RIGHT ? HorizontalAlign::RIGHT
                                                                       : HorizontalAlign::LEFT;
        ++ui_stats().text_layouts;
        _layout = layout_text(_text, fs, 0, align);
        _layout_font_size = fs;
    }
    return _layout;
}

StyleBoxPtr Button::_style_for(DrawMode mode) const {
    StyleBoxPtr s = get_theme_stylebox(LOOKS[mode].style);
    // A theme without a style for this state falls back to "normal", which may be null too;
    // callers check for that.
    return s ? s : get_theme_stylebox("normal");
}

Color Button::_text_color_for(DrawMode mode) const {
    // Hovering a pressed button keeps the pressed colour unless this control overrides the
    // hover-pressed one itself; an entry in the theme alone is not used.
    if (mode == DRAW_HOVER_PRESSED && !has_theme_color_override("font_hover_pressed_color"))
        return get_theme_color("font_pressed_color");
    // Focus recolours the text only in the normal state; hover, pressed and disabled colours win
    // over it.
    if (mode == DRAW_NORMAL && has_focus()) return get_theme_color("font_focus_color");
    return get_theme_color(LOOKS[mode].font_color);
}

Vector2 Button::_icon_size(float content_height) const {
    if (!_icon) return {};
    Vector2 s = _icon->get_size();
    // Width follows the height to keep the proportions: a 32x16 icon in a content height of 24
    // becomes 48x24. The check on s.y also avoids dividing by zero.
    if (_expand_icon && s.y > 0 && content_height > 0) return {s.x * content_height / s.y, content_height};
    return s;
}

Vector2 Button::get_minimum_size() const {
    Vector2 text = _text.empty() ? Vector2() : _text_layout().size;
    // Rounded up so that a width of 40.2 reserves 41 and the text is not cut short. Clipped text
    // asks for no width but still for its height.
    text = {_clip_text ? 0 : std::ceil(text.x), std::ceil(text.y)};
    // An expanding icon adds nothing to the minimum, because its size comes from the content
    // height, which is not known yet.
    Vector2 icon = _expand_icon ? Vector2() : _icon_size(0);
    float gap = (!_text.empty() && _icon) ? static_cast<float>(get_theme_constant("h_separation")) : 0;
    Vector2 m{text.x + icon.x + gap, std::max(text.y, icon.y)};
    if (!_flat) {
        // Measured with "normal" whatever the state, so hovering or pressing does not resize the
        // button.
        if (StyleBoxPtr s = get_theme_stylebox("normal")) m += s->get_minimum_size();
    }
    return m;
}

void Button::_draw(DrawContext& ctx) {
    DrawMode mode = get_draw_mode();
    Rect2 box({}, size_now());
    StyleBoxPtr style = _flat ? nullptr : _style_for(mode);
    if (style) style->draw(ctx, box);
    if (has_focus() && !_flat) {
        if (StyleBoxPtr focus = get_theme_stylebox("focus")) focus->draw(ctx, box);
    }
    // Without a style there are no content margins, so the content fills the whole box.
    Rect2 content = style ? style->content_rect(box) : box;
    Vector2 icon = _icon_size(content.size.y);
    float gap = (!_text.empty() && _icon) ? static_cast<float>(get_theme_constant("h_separation")) : 0;
    if (_icon) {
        Rect2 dst(content.position.x, content.position.y + std::floor((content.size.y - icon.y) / 2), icon.x, icon.y);
        Color tint = get_theme_color(mode == DRAW_DISABLED ? "icon_disabled_color" : "icon_normal_color");
        ctx.draw_texture(_icon, dst, std::nullopt, tint);
    }
    if (_text.empty()) return;
    const TextLayout& l = _text_layout();
    Rect2 text_box(content.position.x + icon.x + gap, content.position.y, content.size.x - icon.x - gap,
                   content.size.y);
    // Share of the spare width put left of the text: with 100 of room and a text of 60, centre
    // starts it at 20 and right at 40. Flooring keeps the offset whole.
    float factor = _align == HORIZONTAL_ALIGNMENT_CENTER ? 0.5f : _align == HORIZONTAL_ALIGNMENT_RIGHT ? 1.0f : 0.0f;
    Vector2 pos{text_box.position.x + std::floor((text_box.size.x - l.size.x) * factor),
                text_box.position.y + std::floor((text_box.size.y - l.size.y) / 2)};
    // The clip must be popped after the text is drawn, under the same condition, or it would stay
    // on the stack for later drawing.
    if (_clip_text) ctx.push_clip(text_box);
    ctx.draw_text(l, pos, _text_color_for(mode), get_theme_constant("outline_size"),
                  get_theme_color("font_outline_color"));
    if (_clip_text) ctx.pop_clip();
}

bool Button::set_property(std::string_view name, const Variant& value) {
    if (name == "text" && value.is_string()) return set_text(value.as_string()), true;
    return BaseButton::set_property(name, value);
}

Variant Button::get_property(std::string_view name) const {
    if (name == "text") return _text;
    return BaseButton::get_property(name);
}

}  // namespace cp
