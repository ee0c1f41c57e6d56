// Small 2D math: rectangles and affine transforms in canvas pixels.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Variant.h"

namespace cp {

// Half-open rectangle: the left and top edges belong to it, the right and bottom ones do not. A
// point on the edge two neighbours share therefore lies in just one of them, and rects that merely
// touch do not intersect.
struct Rect2 {
    Vector2 position;
    Vector2 size;
    constexpr Rect2() = default;
    constexpr Rect2(Vector2 p, Vector2 s) : position(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}
    bool operator==(const Rect2&) const = default;
    Vector2 end() const { return position + size; }
    Vector2 center() const { return position + size * 0.5f; }
    bool has_point(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    bool intersects(const Rect2& o) const {
        return position.x < o.end().x && o.position.x < end().x && position.y < o.end().y && o.position.y < end().y;
    }
    Rect2 intersection(const Rect2& o) const {
        float x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
        float x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
        // Without overlap the size is zero, never negative: x spans 0 to 10 and 20 to 30 give x0 =
        // 20, x1 = 10 and a width of 0.
        if (x1 <= x0 || y1 <= y0) return Rect2(x0, y0, 0, 0);
        return Rect2(x0, y0, x1 - x0, y1 - y0);
    }
    // An empty rect still counts by its position: merging with Rect2() stretches the result to
    // take in (0, 0).
    Rect2 merge(const Rect2& o) const {
        float x0 = std::min(position.x, o.position.x), y0 = std::min(position.y, o.position.y);
        float x1 = std::max(end().x, o.end().x), y1 = std::max(end().y, o.end().y);
        return Rect2(x0, y0, x1 - x0, y1 - y0);
    }
    // A negative `by` shrinks the rect, and the size is not clamped: width 4 grown by -3 becomes
    // -2, which has_area() reports as empty.
    Rect2 grow(float by) const { return Rect2(position.x - by, position.y - by, size.x + 2 * by, size.y + 2 * by); }
    bool has_area() const { return size.x > 0 && size.y > 0; }
};

// Affine transform: p' = x_axis * p.x + y_axis * p.y + origin.
struct Transform2D {
    Vector2 x_axis{1, 0};
    Vector2 y_axis{0, 1};
    Vector2 origin{0, 0};

    static Transform2D translation(Vector2 t) { return {{1, 0}, {0, 1}, t}; }
    // Scale and rotation (radians) about `pivot` (local), then moved to `position`:
    // the way a control or sprite places itself in its parent.
    static Transform2D from_parts(Vector2 position, float rotation, Vector2 scale, Vector2 pivot = {}) {
        float c = std::cos(rotation), s = std::sin(rotation);
        Transform2D t{{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, {}};
        Vector2 moved_pivot = t.basis_xform(pivot);
        // Makes xform(pivot) equal position + pivot. With scale 2, no rotation, position (0, 0)
        // and pivot (5, 5), the origin is (-5, -5) and the pivot stays at (5, 5).
        t.origin = position + pivot - moved_pivot;
        return t;
    }
    Vector2 basis_xform(Vector2 v) const { return x_axis * v.x + y_axis * v.y; }
    Vector2 xform(Vector2 v) const { return basis_xform(v) + origin; }
    Transform2D operator*(const Transform2D& o) const {  // this after o
        // The axes of `o` are directions, so they skip this transform's origin; only its origin is
        // a point.
        return {basis_xform(o.x_axis), basis_xform(o.y_axis), xform(o.origin)};
    }
    float determinant() const { return x_axis.x * y_axis.y - x_axis.y * y_axis.x; }
    Transform2D affine_inverse() const {
        float d = determinant();
        if (d == 0) return {{0, 0}, {0, 0}, {0, 0}};
        float inv = 1.0f / d;
        Transform2D r{{y_axis.y * inv, -x_axis.y * inv}, {-y_axis.x * inv, x_axis.x * inv}, {}};
        // Needs the inverted axes set above, since the old origin has to be carried through them.
        r.origin = r.basis_xform(origin) * -1.0f;
        return r;
    }
    Vector2 get_scale() const {
        float sx = std::sqrt(x_axis.x * x_axis.x + x_axis.y * x_axis.y);
        float sy = std::sqrt(y_axis.x * y_axis.x + y_axis.y * y_axis.y);
        // A mirror is reported on y, because get_rotation() reads only the x axis: a scale of (-1,
        // 1) reads back as (1, -1) with a half turn.
        return {sx, determinant() < 0 ? -sy : sy};
    }
    float get_rotation() const { return std::atan2(x_axis.y, x_axis.x); }
    bool is_axis_aligned() const { return x_axis.y == 0 && y_axis.x == 0; }
    bool operator==(const Transform2D&) const = default;
};

inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace cp
