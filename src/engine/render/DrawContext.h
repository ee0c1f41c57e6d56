// DrawContext: what a CanvasItem's _draw(DrawContext&) draws with. Before
// each item the traversal sets the item's global transform, modulate and
// clip; every call then takes LOCAL coordinates of the item. Rotation and
// scale of the transform apply to every primitive. The renderer implements it
// over SDL; a null backend only counts submissions (benchmarks).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace cp {

// A flat box: fill, rounded corners, border and drop shadow, with smooth edges.
struct RoundedBox {
    Color fill{1, 1, 1, 1};                // alpha 0: border and shadow only
    std::array<float, 4> corner_radius{};  // top-left, top-right, bottom-right, bottom-left
    std::array<float, 4> border_width{};   // left, top, right, bottom (inside the rect)
    Color border_color{0, 0, 0, 0};
    float shadow_size = 0;  // blur distance around the box
    Vector2 shadow_offset;
    Color shadow_color{0, 0, 0, 0.6f};
    bool anti_aliased = true;
};

// Nine-slice picture: corners drawn unscaled, edges stretched along one
// axis, the centre stretched both ways.
struct NineSlice {
    float margin_left = 0, margin_top = 0, margin_right = 0, margin_bottom = 0;  // texture pixels
    // Overhang: the picture reaches this far past each side of the rect.
    float expand_left = 0, expand_top = 0, expand_right = 0, expand_bottom = 0;
    std::optional<Rect2> region;  // part of the texture to use (texture pixels); whole by default
    bool draw_center = true;
};

// Vertex for raw geometry (particles, masks): local position, colour, texture coords 0..1.
struct DrawVertex {
    Vector2 position;
    Color color{1, 1, 1, 1};
    Vector2 uv;
};

// Counts of what was submitted since the last reset (benchmarks, tests).
struct DrawStats {
    int64_t items = 0;       // _draw calls made by draw_tree
    int64_t primitives = 0;  // every draw_* call
    int64_t rects = 0, rounded_rects = 0, textures = 0, nine_slices = 0, texts = 0, lines = 0, geometry = 0;
    int64_t clips = 0;
};

class DrawContext {
public:
    virtual ~DrawContext() = default;

    // --- state, set by the traversal ---------------------------------------
    // Transform to canvas pixels, modulate already multiplied down the tree,
    // inherited clip in canvas pixels (nullopt: none). Resets the clip stack.
    virtual void set_item_state(const Transform2D& global, Color modulate, std::optional<Rect2> canvas_clip);
    const Transform2D& get_transform() const { return _transform; }
    Color current_modulate() const { return _modulate; }
    // Further transform for the calls that follow (local = parent local * t).
    void push_transform(const Transform2D& t);
    void pop_transform();
    // Multiplies the modulate for the calls that follow.
    void push_modulate(Color c);
    void pop_modulate();
    // Narrows the clip to a local rectangle (its canvas bounding box when rotated).
    void push_clip(const Rect2& local);
    void pop_clip();
    std::optional<Rect2> current_clip() const;  // canvas pixels

    // --- primitives (local coordinates) -------------------------------------
    virtual void draw_rect(const Rect2& rect, Color color) = 0;
    void draw_rect_outline(const Rect2& rect, Color color, float width = 1);
    virtual void draw_rounded_rect(const Rect2& rect, const RoundedBox& box) = 0;
    void draw_rounded_rect(const Rect2& rect, Color fill, std::array<float, 4> radii, float border_width = 0,
                           Color border_color = {0, 0, 0, 0}, float shadow_size = 0, Vector2 shadow_offset = {},
                           Color shadow_color = {0, 0, 0, 0.6f});
    // src in texture pixels (whole texture by default); a null texture draws nothing.
    virtual void draw_texture(const TexturePtr& tex, const Rect2& dst, std::optional<Rect2> src = std::nullopt,
                              Color modulate = {1, 1, 1, 1}) = 0;
    virtual void draw_nine_slice(const TexturePtr& tex, const Rect2& dst, const NineSlice& slice,
                                 Color modulate = {1, 1, 1, 1}) = 0;
    // pos: top-left of the layout box. Colour emoji keep their colours (only alpha applies).
    virtual void draw_text(const TextLayout& layout, Vector2 pos, Color color, int outline_size = 0,
                           Color outline_color = {0, 0, 0, 1}) = 0;
    // One line at top-left pos, unwrapped.
    void draw_string(std::string_view text, Vector2 pos, int font_size, Color color, int outline_size = 0,
                     Color outline_color = {0, 0, 0, 1});
    virtual void draw_line(Vector2 from, Vector2 to, Color color, float width = 1) = 0;
    void draw_polyline(std::span<const Vector2> points, Color color, float width = 1, bool closed = false);
    virtual void draw_circle(Vector2 center, float radius, Color color) = 0;
    void draw_colored_polygon(std::span<const Vector2> points, Color color);  // convex
    // Triangles (every 3 indices, or every 3 vertices without indices); tex may be null.
    virtual void draw_geometry(const TexturePtr& tex, std::span<const DrawVertex> vertices,
                               std::span<const int> indices = {}) = 0;

    DrawStats& stats() { return _stats; }

protected:
    // Backends get told when the effective clip changes.
    virtual void _clip_changed() {}
    Color _mod(Color c) const { return c * _modulate; }

    Transform2D _transform;
    Color _modulate{1, 1, 1, 1};
    DrawStats _stats;

private:
    std::vector<std::optional<Rect2>> _clips;  // canvas pixels; back() is current
    std::vector<Transform2D> _transforms;
    std::vector<Color> _modulates;
};

}  // namespace cp
