/*
 * Draws a texture at its own size around the node's origin, optionally flipped; the setters store
 * a value and queue a redraw, and _draw takes its rectangle from get_rect.
 */
#include "engine/ui/Sprite2D.h"

#include "engine/ui/TextureRect.h"

namespace cp {

void Sprite2D::set_texture(TexturePtr t) {
    _texture = std::move(t);
    queue_redraw();
}

void Sprite2D::set_centered(bool on) {
    _centered = on;
    queue_redraw();
}

void Sprite2D::set_offset(Vector2 o) {
    _offset = o;
    queue_redraw();
}

void Sprite2D::set_flip_h(bool on) {
    _flip_h = on;
    queue_redraw();
}

void Sprite2D::set_flip_v(bool on) {
    _flip_v = on;
    queue_redraw();
}

Rect2 Sprite2D::get_rect() const {
    if (!_texture) return {};
    Vector2 size = _texture->get_size();
    // A centred 64 by 32 texture with no offset starts at (-32, -16).
    Vector2 pos = _offset - (_centered ? size * 0.5f : Vector2());
    return Rect2(pos, size);
}

void Sprite2D::_draw(DrawContext& ctx) {
    if (!_texture) return;
    TextureRect::draw_stretched(ctx, _texture, get_rect(), TextureRect::STRETCH_SCALE, _flip_h, _flip_v);
}

}  // namespace cp
