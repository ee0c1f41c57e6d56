/*
 * Works out box margins and hands the drawing of flat and textured boxes to DrawContext. Margins
 * decide the minimum size and the content rectangle, while expand margins only enlarge what is
 * drawn, so they do not move the content.
 */
#include "engine/ui/StyleBox.h"

#include "engine/render/DrawContext.h"

namespace cp {

namespace {

Rect2 expanded(const Rect2& r, const std::array<float, 4>& e) {
    return Rect2(r.position.x - e[SIDE_LEFT], r.position.y - e[SIDE_TOP], r.size.x + e[SIDE_LEFT] + e[SIDE_RIGHT],
                 r.size.y + e[SIDE_TOP] + e[SIDE_BOTTOM]);
}

}  // namespace

float StyleBox::get_margin(Edge side) const {
    // A negative content margin means "not set" and falls back to the style's default; 0 is a real
    // margin.
    return content_margin[side] >= 0 ? content_margin[side] : _default_margin(side);
}

Vector2 StyleBox::get_minimum_size() const {
    return {get_margin(SIDE_LEFT) + get_margin(SIDE_RIGHT), get_margin(SIDE_TOP) + get_margin(SIDE_BOTTOM)};
}

Rect2 StyleBox::content_rect(const Rect2& box) const {
    Vector2 off = get_offset();
    Vector2 size = box.size - get_minimum_size();
    // A box smaller than its margins gives an empty size, not a negative one: width 10 with
    // margins 8 and 8 gives 0.
    return Rect2(box.position + off, {std::max(0.0f, size.x), std::max(0.0f, size.y)});
}

void StyleBoxFlat::draw(DrawContext& ctx, const Rect2& rect) const {
    Rect2 r = expanded(rect, expand_margin);
    if (r.size.x <= 0 || r.size.y <= 0) return;
    RoundedBox box;
    box.fill = bg_color;
    // Only the fill turns transparent; border and shadow keep their colours.
    if (!draw_center) box.fill.a = 0;
    box.corner_radius = corner_radius;
    box.border_width = border_width;
    box.border_color = border_color;
    box.shadow_size = shadow_size;
    box.shadow_offset = shadow_offset;
    box.shadow_color = shadow_color;
    box.anti_aliased = anti_aliasing;
    ctx.draw_rounded_rect(r, box);
}

void StyleBoxTexture::draw(DrawContext& ctx, const Rect2& rect) const {
    if (!texture) return;
    NineSlice s;
    s.margin_left = texture_margin[SIDE_LEFT];
    s.margin_top = texture_margin[SIDE_TOP];
    s.margin_right = texture_margin[SIDE_RIGHT];
    s.margin_bottom = texture_margin[SIDE_BOTTOM];
    // Expansion is passed on with the slice here, so the rectangle itself goes in unexpanded.
    s.expand_left = expand_margin[SIDE_LEFT];
    s.expand_top = expand_margin[SIDE_TOP];
    s.expand_right = expand_margin[SIDE_RIGHT];
    s.expand_bottom = expand_margin[SIDE_BOTTOM];
    s.region = region_rect;
    s.draw_center = draw_center;
    ctx.draw_nine_slice(texture, rect, s, modulate_color);
}

}  // namespace cp
