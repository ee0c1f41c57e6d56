// Box styles that panels, buttons and fields draw behind their content: an
// empty box, a flat box (fill, rounded corners, border, shadow) and a
// nine-slice picture. Styles are shared (StyleBoxPtr), so one look can be
// given to many widgets. Content margins say how far a container keeps its
// children in from the box's edges.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"

namespace cp {

class DrawContext;

enum Corner { CORNER_TOP_LEFT = 0, CORNER_TOP_RIGHT = 1, CORNER_BOTTOM_RIGHT = 2, CORNER_BOTTOM_LEFT = 3 };

class StyleBox {
public:
    virtual ~StyleBox() = default;

    // A negative content margin means "the style's own default" (the border
    // width of a flat box, the slice margin of a picture).
    void set_content_margin(Edge side, float px) { content_margin[side] = px; }
    void set_content_margin_all(float px) { content_margin = {px, px, px, px}; }
    float get_margin(Edge side) const;  // effective content margin
    Vector2 get_minimum_size() const;   // both margins of each axis
    Vector2 get_offset() const { return {get_margin(SIDE_LEFT), get_margin(SIDE_TOP)}; }
    Rect2 content_rect(const Rect2& box) const;  // the box less its content margins

    virtual void draw(DrawContext& ctx, const Rect2& rect) const = 0;

    std::array<float, 4> content_margin{-1, -1, -1, -1};  // indexed by Edge

protected:
    virtual float _default_margin(Edge side) const { return 0; }
};

using StyleBoxPtr = std::shared_ptr<StyleBox>;

// Draws nothing; keeps its content margins.
class StyleBoxEmpty : public StyleBox {
public:
    void draw(DrawContext&, const Rect2&) const override {}
};

// Flat box with smooth rounded corners, a border inside the box per side,
// a soft shadow and an optional overhang past the control's rectangle.
class StyleBoxFlat : public StyleBox {
public:
    Color bg_color{0.6f, 0.6f, 0.6f, 1};
    bool draw_center = true;
    std::array<float, 4> corner_radius{};  // indexed by Corner
    std::array<float, 4> border_width{};   // indexed by Edge
    Color border_color{0.8f, 0.8f, 0.8f, 1};
    std::array<float, 4> expand_margin{};  // indexed by Edge: drawn this far past the rectangle
    float shadow_size = 0;
    Vector2 shadow_offset;
    Color shadow_color{0, 0, 0, 0.6f};
    bool anti_aliasing = true;

    void set_bg_color(Color c) { bg_color = c; }
    void set_corner_radius_all(float r) { corner_radius = {r, r, r, r}; }
    void set_corner_radius(Corner c, float r) { corner_radius[c] = r; }
    void set_border_width_all(float w) { border_width = {w, w, w, w}; }
    void set_border_width(Edge s, float w) { border_width[s] = w; }
    void set_border_color(Color c) { border_color = c; }
    void set_expand_margin_all(float px) { expand_margin = {px, px, px, px}; }
    void set_expand_margin(Edge s, float px) { expand_margin[s] = px; }
    void set_shadow_size(float px) { shadow_size = px; }
    void set_shadow_offset(Vector2 o) { shadow_offset = o; }
    void set_shadow_color(Color c) { shadow_color = c; }

    void draw(DrawContext& ctx, const Rect2& rect) const override;

protected:
    float _default_margin(Edge side) const override { return border_width[side]; }
};

// Nine-slice picture: corners unscaled, edges and centre stretched. The
// picture may reach past the rectangle (expand margins) and is tinted by
// modulate_color. A missing texture draws nothing.
class StyleBoxTexture : public StyleBox {
public:
    TexturePtr texture;
    std::array<float, 4> texture_margin{};  // indexed by Edge, texture pixels
    std::array<float, 4> expand_margin{};   // indexed by Edge
    Color modulate_color{1, 1, 1, 1};
    bool draw_center = true;
    std::optional<Rect2> region_rect;  // part of the texture to use

    void set_texture(TexturePtr t) { texture = std::move(t); }
    void set_texture_margin_all(float px) { texture_margin = {px, px, px, px}; }
    void set_texture_margin(Edge s, float px) { texture_margin[s] = px; }
    void set_expand_margin_all(float px) { expand_margin = {px, px, px, px}; }
    void set_expand_margin(Edge s, float px) { expand_margin[s] = px; }
    void set_modulate_color(Color c) { modulate_color = c; }

    void draw(DrawContext& ctx, const Rect2& rect) const override;

protected:
    float _default_margin(Edge side) const override { return texture_margin[side]; }
};

}  // namespace cp
