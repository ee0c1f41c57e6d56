/*
 * Builds triangle meshes for rounded boxes, circles, lines, textured quads and nine-slice
 * pictures, appending vertices and indices to the caller's mesh. Rounded shapes are made of
 * concentric rings of outline points: neighbouring rings are stitched into bands and the innermost
 * ring is filled. Soft edges come from vertex alpha falling to zero across a band, so no texture
 * is involved. Indices are offset by the vertices already present, so several shapes can share a
 * mesh, and the order of the calls is the order in which they are painted.
 */
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cp {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Per-corner elliptical radii (top-left, top-right, bottom-right, bottom-left).
using Radii = std::array<Vector2, 4>;
using Segments = std::array<int, 4>;

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The size may come out negative when the insets exceed the rectangle, so callers shrinking a
// shape test has_area() before using the result.
Rect2 inset(const Rect2& r, const Insets& in) {
    return Rect2(r.position.x + in.left, r.position.y + in.top, r.size.x - in.left - in.right,
                 r.size.y - in.top - in.bottom);
}

// Radii that shrink with the sides they touch (negative insets grow them).
Radii inset_radii(const Radii& r, const Insets& in) {
    return {Vector2{std::max(0.0f, r[0].x - in.left), std::max(0.0f, r[0].y - in.top)},
            Vector2{std::max(0.0f, r[1].x - in.right), std::max(0.0f, r[1].y - in.top)},
            Vector2{std::max(0.0f, r[2].x - in.right), std::max(0.0f, r[2].y - in.bottom)},
            Vector2{std::max(0.0f, r[3].x - in.left), std::max(0.0f, r[3].y - in.bottom)}};
}

Insets uniform(float d) { return {d, d, d, d}; }

// Radii scaled down together so that no two corners overlap.
Radii fitted_radii(const Rect2& r, const std::array<float, 4>& c) {
    // One factor serves all corners, so their proportions survive. In a 100 by 20 box with radii
    // of 16, the left side needs 32 but has 20, so k becomes 0.625 and each radius 10.
    float k = 1;
    auto limit = [&](float side, float a, float b) {
        if (a + b > side && a + b > 0) k = std::min(k, side / (a + b));
    };
    limit(r.size.x, c[0], c[1]);
    limit(r.size.x, c[3], c[2]);
    limit(r.size.y, c[0], c[3]);
    limit(r.size.y, c[1], c[2]);
    Radii out;
    for (int i = 0; i < 4; ++i) out[i] = {std::max(0.0f, c[i] * k), std::max(0.0f, c[i] * k)};
    return out;
}

// Segments per quarter arc grow with the square root of the radius in pixels: 16 pixels give 4 * 2
// + 1 = 9. `extra` counts the outward growth of the outer ring, so a square corner with a soft
// edge still gets an arc. A radius of practically zero takes one segment, which keeps the point
// count predictable.
Segments segments_for(const Radii& r, float extra, float px_per_unit) {
    Segments s;
    for (int i = 0; i < 4; ++i) {
        float px = (std::max(r[i].x, r[i].y) + extra) * px_per_unit;
        s[i] = px <= 0.01f ? 1 : std::clamp(int(std::sqrt(px) * 2.0f) + 1, 2, 48);
    }
    return s;
}

// Outline points clockwise, starting at the top-left arc; the same
// segments always give the same point count, so rings can be stitched.
int add_ring(Mesh& m, const Rect2& r, const Radii& rad, const Segments& segs, Color color) {
    int first = int(m.vertices.size());
    const Vector2 centers[4] = {{r.position.x + rad[0].x, r.position.y + rad[0].y},
                                {r.end().x - rad[1].x, r.position.y + rad[1].y},
                                {r.end().x - rad[2].x, r.end().y - rad[2].y},
                                {r.position.x + rad[3].x, r.end().y - rad[3].y}};
    // With y growing downwards, an angle of PI points left and 1.5 PI points up, so the first arc
    // runs from the left side to the top.
    const float start[4] = {PI, 1.5f * PI, 0, 0.5f * PI};
    for (int c = 0; c < 4; ++c) {
        // Both ends of each arc are emitted, giving segs + 1 points per corner. A corner with zero
        // radius repeats one point instead of dropping it, because stitching pairs points by
        // index.
        for (int k = 0; k <= segs[c]; ++k) {
            float a = start[c] + 0.5f * PI * float(k) / float(segs[c]);
            Vector2 p{centers[c].x + std::cos(a) * rad[c].x, centers[c].y + std::sin(a) * rad[c].y};
            m.vertices.push_back({p, color, {}});
        }
    }
    return first;
}

// Joins two rings of n points each with two triangles per step; the modulo closes the band between
// the last point and the first.
void stitch(Mesh& m, int a, int b, int n) {
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        m.indices.insert(m.indices.end(), {a + i, a + j, b + j, a + i, b + j, b + i});
    }
}

// Fills a convex ring from its top to its bottom in horizontal slices, each
// triangle spanning only the rows between two outline points. (A fan from one
// point gives long triangles whose bounding boxes cover most of the shape,
// which a software rasteriser pays for; slices of a box's straight sides
// also come out as axis-aligned rectangles.)
void fan(Mesh& m, int ring, int n) {
    if (n < 3) return;
    auto y = [&](int i) { return m.vertices[size_t(ring + i)].position.y; };
    // A ring with no height leaves top equal to bottom, so the loop below adds nothing.
    int top = 0, bottom = 0;
    for (int i = 1; i < n; ++i) {
        if (y(i) < y(top)) top = i;
        if (y(i) > y(bottom)) bottom = i;
    }
    // Clockwise from the top is the right-hand chain, counter-clockwise the left.
    int r = top, l = top;
    auto next_r = [&](int i) { return (i + 1) % n; };
    auto next_l = [&](int i) { return (i + n - 1) % n; };
    while (r != bottom || l != bottom) {
        // The chain whose next point is higher advances, ties going right, and once one chain has
        // reached the bottom the other takes the remaining steps. For a square with points 0 to 3
        // clockwise from the top left, the triangles with area are 0,1,2 and 0,2,3; the other two
        // steps give empty ones.
        bool take_right = l == bottom || (r != bottom && y(next_r(r)) <= y(next_l(l)));
        if (take_right) {
            int nr = next_r(r);
            m.indices.insert(m.indices.end(), {ring + l, ring + r, ring + nr});
            r = nr;
        } else {
            int nl = next_l(l);
            m.indices.insert(m.indices.end(), {ring + l, ring + r, ring + nl});
            l = nl;
        }
    }
}

// The 4 is the extra end point of each of the four arcs; it must match what add_ring emits.
int ring_size(const Segments& s) { return s[0] + s[1] + s[2] + s[3] + 4; }

// Keeps the colour and clears only alpha, so a fade does not drift towards black on its way out.
Color transparent(Color c) { return {c.r, c.g, c.b, 0}; }

// A filled rounded shape with a soft edge `fringe` wide centred on the outline
// (`soft` > fringe widens the outer fade, as a shadow does).
void filled_shape(Mesh& m, const Rect2& r, const Radii& rad, Color color, float inner, float outer, float px_per_unit) {
    Segments segs = segments_for(rad, outer, px_per_unit);
    int n = ring_size(segs);
    Rect2 rin = inset(r, uniform(inner));
    // A shape too small for the inset shrinks to a zero-sized rectangle at its centre. The ring
    // still gets its n points, so the fade can be stitched to it.
    if (!rin.has_area()) rin = Rect2(r.center(), {0, 0});
    int core = add_ring(m, rin, inset_radii(rad, uniform(inner)), segs, color);
    fan(m, core, n);
    // With no fade on either side the edge stays hard, and a second ring would only add empty
    // triangles.
    if (outer + inner <= 0) return;
    int edge = add_ring(m, inset(r, uniform(-outer)), inset_radii(rad, uniform(-outer)), segs, transparent(color));
    stitch(m, core, edge, n);
}

// Four rings from the outside in: a is transparent, b and c carry the border colour, d the fill.
// The bands between them are the outer fade, the solid border and the blend into the fill. All
// four use the same segments, taken from the outer radii, so their points match up.
void bordered_box(Mesh& m, const Rect2& r, const Radii& rad, const RoundedBox& box, float f, float px_per_unit) {
    const auto& w = box.border_width;
    Insets border{w[0], w[1], w[2], w[3]};
    Rect2 inner = inset(r, border);
    // Borders that meet or overlap leave no interior, so the whole box is painted in the border
    // colour.
    if (!inner.has_area()) return filled_shape(m, r, rad, box.border_color, f * 0.5f, f * 0.5f, px_per_unit);
    Radii inner_rad = inset_radii(rad, border);
    Segments segs = segments_for(rad, f, px_per_unit);
    int n = ring_size(segs);
    float h = f * 0.5f;
    // Where a side's border is thinner than the fringe, both edges meet halfway.
    Insets edge_in{std::min(h, w[0] * 0.5f), std::min(h, w[1] * 0.5f), std::min(h, w[2] * 0.5f),
                   std::min(h, w[3] * 0.5f)};
    // Ring c moves outwards from the inner edge by what b moved inwards. With a fringe of 1, a
    // border 2 wide puts b at 0.5 and c at 1.5, while one 0.6 wide puts both at 0.3 instead of
    // letting them cross.
    Insets edge_out{-edge_in.left, -edge_in.top, -edge_in.right, -edge_in.bottom};
    // Without a fill the inner edge fades out in the border's own colour, and the centre gets no
    // triangles at the end.
    Color fill = box.fill.a > 0 ? box.fill : transparent(box.border_color);
    int a = add_ring(m, inset(r, uniform(-h)), inset_radii(rad, uniform(-h)), segs, transparent(box.border_color));
    int b = add_ring(m, inset(r, edge_in), inset_radii(rad, edge_in), segs, box.border_color);
    int c = add_ring(m, inset(inner, edge_out), inset_radii(inner_rad, edge_out), segs, box.border_color);
    Rect2 core = inset(inner, uniform(h));
    if (!core.has_area()) core = Rect2(inner.center(), {0, 0});
    int d = add_ring(m, core, inset_radii(inner_rad, uniform(h)), segs, fill);
    stitch(m, a, b, n);
    stitch(m, b, c, n);
    stitch(m, c, d, n);
    if (box.fill.a > 0) fan(m, d, n);
}

}  // namespace

void tessellate_rounded_box(Mesh& m, const Rect2& rect, const RoundedBox& box, float fringe, float px_per_unit) {
    if (!rect.has_area()) return;
    float f = box.anti_aliased ? fringe : 0.0f;
    Radii rad = fitted_radii(rect, box.corner_radius);
    // With neither size nor offset the shadow would lie exactly beneath the box, so it is skipped.
    bool shadow = box.shadow_color.a > 0 && (box.shadow_size > 0 || box.shadow_offset != Vector2{});
    if (shadow) {
        Rect2 s(rect.position + box.shadow_offset, rect.size);
        // Added before the box so that it is painted underneath. An inner inset of 0 keeps full
        // colour up to the outline, with the whole fade outside it.
        filled_shape(m, s, rad, box.shadow_color, 0, std::max(box.shadow_size, f), px_per_unit);
    }
    bool border = box.border_color.a > 0 &&
                  std::any_of(box.border_width.begin(), box.border_width.end(), [](float w) { return w > 0; });
    // bordered_box also paints the fill, so the plain fill below must not run as well.
    if (border) return bordered_box(m, rect, rad, box, f, px_per_unit);
    if (box.fill.a > 0) filled_shape(m, rect, rad, box.fill, f * 0.5f, f * 0.5f, px_per_unit);
}

void tessellate_circle(Mesh& m, Vector2 center, float radius, Color color, float fringe, float px_per_unit) {
    if (radius <= 0) return;
    Rect2 r(center.x - radius, center.y - radius, radius * 2, radius * 2);
    Radii rad;
    // Radii of half the side make the four arcs meet, turning the square into a circle.
    rad.fill({radius, radius});
    filled_shape(m, r, rad, color, fringe * 0.5f, fringe * 0.5f, px_per_unit);
}

void tessellate_line(Mesh& m, Vector2 a, Vector2 b, Color color, float width, float fringe) {
    Vector2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A line without length has no direction, and the division for the normal below would be by
    // zero.
    if (len <= 0 || width <= 0) return;
    Vector2 n{-d.y / len, d.x / len};
    // Hairlines keep a solid pixel-wide core and fade instead of thinning,
    // so rasterisers that sample pixel centres never drop pieces of them.
    float core = std::max(width * 0.5f - fringe * 0.5f, fringe * 0.5f);
    // With a fringe of 1, a width of 4 gives a core reaching 1.5 and a fade to 2.5 on each side of
    // the centre line. A width of 0.25 gives 0.5 and 1.5, with alpha cut to a quarter.
    float outer = core + fringe;
    Color c = color;
    if (fringe > 0 && width < fringe) c.a *= width / fringe;
    const float offsets[4] = {-outer, -core, core, outer};
    const bool solid[4] = {false, true, true, false};
    int first = int(m.vertices.size());
    for (Vector2 p : {a, b})
        for (int i = 0; i < 4; ++i) m.vertices.push_back({p + n * offsets[i], solid[i] ? c : transparent(c), {}});
    for (int i = 0; i < 3; ++i) {
        // Four vertices at `a` are followed by four at `b`, so adding 4 reaches the same offset at
        // the other end. The fade runs only across the line; its ends are cut square.
        int p = first + i, q = first + 4 + i;
        m.indices.insert(m.indices.end(), {p, p + 1, q + 1, p, q + 1, q});
    }
}

void tessellate_quad(Mesh& m, const Rect2& dst, const Rect2& uv, Color color) {
    int first = int(m.vertices.size());
    Vector2 p0 = dst.position, p1 = dst.end();
    Vector2 t0 = uv.position, t1 = uv.end();
    m.vertices.push_back({p0, color, t0});
    m.vertices.push_back({{p1.x, p0.y}, color, {t1.x, t0.y}});
    m.vertices.push_back({p1, color, t1});
    m.vertices.push_back({{p0.x, p1.y}, color, {t0.x, t1.y}});
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void tessellate_nine_slice(Mesh& m, Vector2 tex_size, const Rect2& dst, const NineSlice& s, Color color) {
    if (tex_size.x <= 0 || tex_size.y <= 0) return;
    Rect2 region = s.region.value_or(Rect2({0, 0}, tex_size));
    Rect2 out(dst.position.x - s.expand_left, dst.position.y - s.expand_top,
              dst.size.x + s.expand_left + s.expand_right, dst.size.y + s.expand_top + s.expand_bottom);
    if (!out.has_area() || !region.has_area()) return;
    // Corners keep their pixel size unless the box is too small for them.
    auto fit = [](float a, float b, float room) {
        // Both margins shrink by the same factor: 12 and 12 in a room of 16 become 8 and 8,
        // leaving a middle of zero width that the loop skips.
        float k = (a + b > room && a + b > 0) ? room / (a + b) : 1.0f;
        return std::pair{a * k, b * k};
    };
    auto [ml, mr] = fit(s.margin_left, s.margin_right, out.size.x);
    auto [mt, mb] = fit(s.margin_top, s.margin_bottom, out.size.y);
    const float xs[4] = {out.position.x, out.position.x + ml, out.end().x - mr, out.end().x};
    const float ys[4] = {out.position.y, out.position.y + mt, out.end().y - mb, out.end().y};
    // Texture cuts use the unscaled margins, so a squeezed corner still shows its whole picture,
    // only smaller.
    const float us[4] = {region.position.x, region.position.x + s.margin_left, region.end().x - s.margin_right,
                         region.end().x};
    const float vs[4] = {region.position.y, region.position.y + s.margin_top, region.end().y - s.margin_bottom,
                         region.end().y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !s.draw_center) continue;
            // Neighbouring cells take their shared edge from the same array entry, so no gap can
            // open between them.
            Rect2 d(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            if (d.size.x <= 0 || d.size.y <= 0) continue;
            Rect2 uv(us[col] / tex_size.x, vs[row] / tex_size.y, (us[col + 1] - us[col]) / tex_size.x,
                     (vs[row + 1] - vs[row]) / tex_size.y);
            tessellate_quad(m, d, uv, color);
        }
    }
}

}  // namespace cp
