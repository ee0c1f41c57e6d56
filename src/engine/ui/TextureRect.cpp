/*
 * Fits a texture into a rectangle by stretch mode and derives the control's minimum size from the
 * expand mode. The setters change state and request a redraw or a new minimum; _draw passes that
 * state to the static draw_stretched, which other widgets can call with their own box.
 */
#include "engine/ui/TextureRect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"

namespace cp {

namespace {

// Repeats the picture from the box's top-left; the last row and column are cut.
void draw_tiled(DrawContext& ctx, const TexturePtr& tex, const Rect2& box, Color tint) {
    // Both steps must be above zero or the loops never end; draw_stretched checks this first. A 40
    // wide picture in a 100 wide box is drawn at 0, 40 and 80 with widths 40, 40 and 20, the
    // source cut equally so nothing is squeezed.
    Vector2 ts = tex->get_size();
    for (float y = 0; y < box.size.y; y += ts.y) {
        float h = std::min(ts.y, box.size.y - y);
        for (float x = 0; x < box.size.x; x += ts.x) {
            float w = std::min(ts.x, box.size.x - x);
            ctx.draw_texture(tex, Rect2(box.position.x + x, box.position.y + y, w, h), Rect2(0, 0, w, h), tint);
        }
    }
}

}  // namespace

TextureRect::TextureRect() { set_mouse_filter(MOUSE_FILTER_PASS); }
TextureRect::TextureRect(std::string name) : Control(std::move(name)) { set_mouse_filter(MOUSE_FILTER_PASS); }

void TextureRect::set_texture(TexturePtr t) {
    if (t == _texture) return;
    // A null on either side counts as a size change, and testing for it first keeps get_size off a
    // null pointer.
    bool size_changed = !t || !_texture || t->get_size() != _texture->get_size();
    _texture = std::move(t);
    if (size_changed) update_minimum_size();
    queue_redraw();
}

void TextureRect::set_stretch_mode(StretchMode m) {
    if (m == _stretch) return;
    _stretch = m;
    queue_redraw();
}

void TextureRect::set_expand_mode(ExpandMode m) {
    if (m == _expand) return;
    _expand = m;
    update_minimum_size();
}

void TextureRect::set_flip_h(bool on) {
    _flip_h = on;
    queue_redraw();
}

void TextureRect::set_flip_v(bool on) {
    _flip_v = on;
    queue_redraw();
}

Vector2 TextureRect::get_minimum_size() const {
    if (!_texture) return {};
    Vector2 ts = _texture->get_size();
    Vector2 size = size_now();
    switch (_expand) {
        case EXPAND_KEEP_SIZE:
            return ts;
        case EXPAND_FIT_WIDTH_PROPORTIONAL:
            // A 200x100 picture in a control 50 high asks for a width of 50 * 200 / 100 = 100.
            return {ts.y > 0 ? size.y * ts.x / ts.y : 0, 0};
        case EXPAND_FIT_HEIGHT_PROPORTIONAL:
            return {0, ts.x > 0 ? size.x * ts.y / ts.x : 0};
        default:
            return {};
    }
}

void TextureRect::_size_changed() {
    // These two modes compute the minimum from the current size, so a resize makes the old one
    // stale.
    if (_expand == EXPAND_FIT_WIDTH_PROPORTIONAL || _expand == EXPAND_FIT_HEIGHT_PROPORTIONAL) update_minimum_size();
}

void TextureRect::draw_stretched(DrawContext& ctx, const TexturePtr& tex, const Rect2& box, StretchMode mode,
                                 bool flip_h, bool flip_v, Color tint) {
    if (!tex || tex->get_width() <= 0 || tex->get_height() <= 0) return;
    Vector2 ts = tex->get_size();
    Rect2 dst = box;
    std::optional<Rect2> src;
    switch (mode) {
        case STRETCH_TILE:
            return draw_tiled(ctx, tex, box, tint);
        case STRETCH_KEEP:
            dst = Rect2(box.position, ts);
            break;
        case STRETCH_KEEP_CENTERED:
            // Flooring keeps the offset whole: (101 - 40) / 2 = 30.5 becomes 30.
            dst = Rect2(
                box.position + Vector2(std::floor((box.size.x - ts.x) / 2), std::floor((box.size.y - ts.y) / 2)), ts);
            break;
        case STRETCH_KEEP_ASPECT:
        case STRETCH_KEEP_ASPECT_CENTERED: {
            // The smaller ratio fits both sides: 200x100 in a 100x100 box gives 0.5, so 100x50,
            // centred 25 down.
            float s = std::min(box.size.x / ts.x, box.size.y / ts.y);
            Vector2 size = ts * s;
            Vector2 off = mode == STRETCH_KEEP_ASPECT_CENTERED ? (box.size - size) * 0.5f : Vector2();
            dst = Rect2(box.position + off, size);
            break;
        }
        case STRETCH_KEEP_ASPECT_COVERED: {
            // The larger ratio leaves no gap: 200x100 in a 100x100 box gives 1, so the source is
            // the 100x100 part starting at x 50.
            float s = std::max(box.size.x / ts.x, box.size.y / ts.y);
            Vector2 shown = box.size / s;  // texture pixels that fit in the box
            src = Rect2((ts - shown) * 0.5f, shown);
            break;
        }
        default:
            break;
    }
    if (!flip_h && !flip_v) {
        ctx.draw_texture(tex, dst, src, tint);
        return;
    }
    // Mirror about the picture's centre.
    Vector2 c = dst.center();
    Transform2D flip{{flip_h ? -1.0f : 1.0f, 0}, {0, flip_v ? -1.0f : 1.0f}, {}};
    // Keeps the centre in place: with c.x = 50 a horizontal flip maps x to 100 - x.
    flip.origin = c - flip.basis_xform(c);
    ctx.push_transform(flip);
    ctx.draw_texture(tex, dst, src, tint);
    ctx.pop_transform();
}

void TextureRect::_draw(DrawContext& ctx) {
    draw_stretched(ctx, _texture, Rect2({}, size_now()), _stretch, _flip_h, _flip_v);
}

}  // namespace cp
