/*
 * Keeps the drawing state that backends share and builds compound shapes from their virtual
 * primitives. set_item_state replaces the state for each item and empties the stacks; after that,
 * a push saves or narrows the current value and a pop brings the previous one back. Clips are
 * stored in canvas pixels, and _clip_changed runs after each change to the clip stack, whereas
 * shapes are handed on in local coordinates.
 */
#include "engine/render/DrawContext.h"

#include <cmath>

namespace cp {

namespace {

// Canvas bounding box of a local rectangle under a transform.
Rect2 bounds_of(const Transform2D& t, const Rect2& r) {
    // Rotation or mirroring can make any corner the outermost one, so all four are compared. A 10
    // × 20 rectangle turned by a quarter becomes a 20 × 10 box.
    Vector2 p[4] = {t.xform(r.position), t.xform({r.end().x, r.position.y}), t.xform(r.end()),
                    t.xform({r.position.x, r.end().y})};
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return Rect2(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

void DrawContext::set_item_state(const Transform2D& global, Color modulate, std::optional<Rect2> canvas_clip) {
    _transform = global;
    _modulate = modulate;
    _transforms.clear();
    _modulates.clear();
    _clips.clear();
    // Pushed even when it is nullopt, so the stack has a base entry that pop_clip never removes.
    _clips.push_back(canvas_clip);
    _clip_changed();
}

void DrawContext::push_transform(const Transform2D& t) {
    _transforms.push_back(_transform);
    _transform = _transform * t;
}

void DrawContext::pop_transform() {
    if (_transforms.empty()) return;
    _transform = _transforms.back();
    _transforms.pop_back();
}

void DrawContext::push_modulate(Color c) {
    _modulates.push_back(_modulate);
    _modulate = _modulate * c;
}

void DrawContext::pop_modulate() {
    if (_modulates.empty()) return;
    _modulate = _modulates.back();
    _modulates.pop_back();
}

void DrawContext::push_clip(const Rect2& local) {
    Rect2 r = bounds_of(_transform, local);
    std::optional<Rect2> cur = current_clip();
    // A nested clip can only shrink the area: x from 0 to 100 with a new clip from 50 to 150
    // leaves 50 to 100.
    if (cur) r = cur->intersection(r);
    _clips.push_back(r);
    ++_stats.clips;
    _clip_changed();
}

void DrawContext::pop_clip() {
    if (_clips.size() <= 1) return;  // the item's own clip stays
    _clips.pop_back();
    _clip_changed();
}

std::optional<Rect2> DrawContext::current_clip() const {
    if (_clips.empty()) return std::nullopt;
    return _clips.back();
}

void DrawContext::draw_rect_outline(const Rect2& r, Color color, float width) {
    // Limited to half of each side so opposite strips never overlap: a 10 × 4 rectangle with width
    // 3 gets w = 2, and the top and bottom strips fill it.
    float w = std::min({width, r.size.x * 0.5f, r.size.y * 0.5f});
    if (w <= 0) return;
    draw_rect(Rect2(r.position.x, r.position.y, r.size.x, w), color);
    draw_rect(Rect2(r.position.x, r.end().y - w, r.size.x, w), color);
    // The side strips leave out the rows already covered, since a translucent colour drawn twice
    // would show darker corners.
    draw_rect(Rect2(r.position.x, r.position.y + w, w, r.size.y - 2 * w), color);
    draw_rect(Rect2(r.end().x - w, r.position.y + w, w, r.size.y - 2 * w), color);
}

void DrawContext::draw_rounded_rect(const Rect2& rect, Color fill, std::array<float, 4> radii, float border_width,
                                    Color border_color, float shadow_size, Vector2 shadow_offset, Color shadow_color) {
    RoundedBox box;
    box.fill = fill;
    box.corner_radius = radii;
    box.border_width = {border_width, border_width, border_width, border_width};
    box.border_color = border_color;
    box.shadow_size = shadow_size;
    box.shadow_offset = shadow_offset;
    box.shadow_color = shadow_color;
    draw_rounded_rect(rect, box);
}

void DrawContext::draw_string(std::string_view text, Vector2 pos, int font_size, Color color, int outline_size,
                              Color outline_color) {
    draw_text(layout_text(text, font_size), pos, color, outline_size, outline_color);
}

void DrawContext::draw_polyline(std::span<const Vector2> points, Color color, float width, bool closed) {
    for (size_t i = 1; i < points.size(); ++i) draw_line(points[i - 1], points[i], color, width);
    // With two points the closing line would only retrace the first one.
    if (closed && points.size() > 2) draw_line(points.back(), points.front(), color, width);
}

void DrawContext::draw_colored_polygon(std::span<const Vector2> points, Color color) {
    if (points.size() < 3) return;
    std::vector<DrawVertex> v;
    v.reserve(points.size());
    for (Vector2 p : points) v.push_back({p, color, {}});
    std::vector<int> idx;
    idx.reserve((points.size() - 2) * 3);
    // A fan around point 0, which is why the outline must be convex. Five points give (0, 1, 2),
    // (0, 2, 3) and (0, 3, 4), the 9 indices reserved above.
    for (int i = 1; i + 1 < int(points.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    draw_geometry(nullptr, v, idx);
}

}  // namespace cp
