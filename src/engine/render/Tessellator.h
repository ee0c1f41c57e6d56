// Tessellator: turns boxes, circles and lines into coloured triangles in
// local coordinates. Smooth edges come from a one-pixel fringe whose outer
// vertices are transparent, so any backend that interpolates vertex colours
// draws anti-aliased shapes at any rotation or scale.
#pragma once

#include <array>
#include <vector>

#include "engine/render/DrawContext.h"

namespace cp {

struct Mesh {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
};

// `fringe` is one output pixel in local units (0: hard edges);
// `px_per_unit` picks how finely curves are cut.
void tessellate_rounded_box(Mesh& mesh, const Rect2& rect, const RoundedBox& box, float fringe, float px_per_unit);
void tessellate_circle(Mesh& mesh, Vector2 center, float radius, Color color, float fringe, float px_per_unit);
void tessellate_line(Mesh& mesh, Vector2 from, Vector2 to, Color color, float width, float fringe);
// Nine-slice quads with texture coordinates (0..1 over the texture).
void tessellate_nine_slice(Mesh& mesh, Vector2 tex_size, const Rect2& dst, const NineSlice& slice, Color color);
void tessellate_quad(Mesh& mesh, const Rect2& dst, const Rect2& uv, Color color);

}  // namespace cp
