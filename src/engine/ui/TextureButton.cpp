/*
 * Shows a button as one picture picked by its draw mode, with the focus picture laid over it. The
 * setters store a picture or option and request a new minimum size or a redraw; _draw later reads
 * what was stored. Scaling is left to TextureRect::draw_stretched, which also skips null pictures.
 */
#include "engine/ui/TextureButton.h"

namespace cp {

void TextureButton::set_texture_normal(TexturePtr t) {
    _normal = std::move(t);
    update_minimum_size();
}

void TextureButton::set_texture_pressed(TexturePtr t) {
    _pressed = std::move(t);
    queue_redraw();
}

void TextureButton::set_texture_hover(TexturePtr t) {
    _hover = std::move(t);
    queue_redraw();
}

void TextureButton::set_texture_disabled(TexturePtr t) {
    _disabled = std::move(t);
    queue_redraw();
}

void TextureButton::set_texture_focused(TexturePtr t) {
    _focused = std::move(t);
    queue_redraw();
}

void TextureButton::set_ignore_texture_size(bool on) {
    _ignore_size = on;
    update_minimum_size();
}

void TextureButton::set_stretch_mode(TextureRect::StretchMode m) {
    _stretch = m;
    queue_redraw();
}

Vector2 TextureButton::get_minimum_size() const {
    if (_ignore_size || !_normal) return {};
    return _normal->get_size();
}

// A hovered press tries pressed, then hover, then normal. With only hover and normal set,
// DRAW_HOVER_PRESSED gives hover but DRAW_PRESSED gives normal. The result may be null.
const TexturePtr& TextureButton::_texture_for(DrawMode mode) const {
    switch (mode) {
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED:
            if (_pressed) return _pressed;
            if (mode == DRAW_HOVER_PRESSED && _hover) return _hover;
            break;
        case DRAW_HOVER:
            if (_hover) return _hover;
            break;
        case DRAW_DISABLED:
            if (_disabled) return _disabled;
            break;
        default:
            break;
    }
    return _normal;
}

void TextureButton::_draw(DrawContext& ctx) {
    Rect2 box({}, size_now());
    TextureRect::draw_stretched(ctx, _texture_for(get_draw_mode()), box, _stretch);
    if (has_focus() && _focused) TextureRect::draw_stretched(ctx, _focused, box, _stretch);
}

}  // namespace cp
