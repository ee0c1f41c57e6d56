/*
 * Flattens a node tree into a list of visible items with their final transform, colour, clip and
 * z, which is then sorted for drawing or searched for the item under a point. collect records the
 * tree order that both later steps compare, so they depend on its output.
 */
#include "engine/scene/CanvasWalk.h"

#include <algorithm>
#include <numeric>

namespace cp {

namespace {

struct WalkState {
    int layer = 0;
    Transform2D transform;
    Color modulate{1, 1, 1, 1};
    int z = 0;
    std::optional<Rect2> clip;
};

// st is passed by value, so what a node changes reaches its children but not its siblings. A plain
// Node passes it on unchanged, while a layer replaces it and so drops the transform, colour, z and
// clip from above.
void visit(Node* node, WalkState st, std::vector<DrawItem>& out) {
    if (auto* layer = dynamic_cast<CanvasLayer*>(node)) {
        if (!layer->is_visible()) return;
        st = WalkState{layer->get_layer(), layer->get_transform(), {1, 1, 1, 1}, 0, std::nullopt};
    } else if (auto* ci = dynamic_cast<CanvasItem*>(node)) {
        if (!ci->is_visible()) return;
        st.transform = st.transform * ci->get_transform();
        st.modulate = st.modulate * ci->get_modulate();
        st.z += ci->get_z_index();
        // Pushed before its own clip is applied: _get_clip_rect limits the children, not the item
        // itself.
        out.push_back(DrawItem{ci, st.transform, st.modulate * ci->get_self_modulate(), st.clip, st.layer, st.z,
                               static_cast<int64_t>(out.size())});
        if (ci->_clips_children()) {
            Rect2 r = CanvasWalk::bounds(st.transform, ci->_get_clip_rect());
            st.clip = st.clip ? st.clip->intersection(r) : r;
            if (!st.clip->has_area()) return;
        }
    }
    for (Node* child : node->get_children()) visit(child, st, out);
}

}  // namespace

std::vector<DrawItem> CanvasWalk::collect(Node* root) {
    std::vector<DrawItem> out;
    if (root) visit(root, WalkState{}, out);
    return out;
}

void CanvasWalk::sort_for_drawing(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.z_index != b.z_index) return a.z_index < b.z_index;
        return a.tree_order < b.tree_order;
    });
}

CanvasItem* CanvasWalk::pick(const std::vector<DrawItem>& items, Vector2 canvas_point) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Front to back: higher layer first, then later in the tree. z_index affects drawing but not
    // this order.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].layer != items[b].layer) return items[a].layer > items[b].layer;
        return items[a].tree_order > items[b].tree_order;
    });
    for (size_t i : order) {
        const DrawItem& d = items[i];
        if (d.item->get_pick_filter() == MouseFilter::IGNORE) continue;
        if (d.clip && !d.clip->has_point(canvas_point)) continue;
        if (d.item->_has_point(d.transform.affine_inverse().xform(canvas_point))) return d.item;
    }
    return nullptr;
}

// A rotated rectangle gets the upright one that encloses it: size (10, 4) at the origin, turned so
// that (x, y) becomes (-y, x), gives position (-4, 0) and size (4, 10).
Rect2 CanvasWalk::bounds(const Transform2D& t, const Rect2& local) {
    Vector2 corners[4] = {t.xform(local.position), t.xform({local.end().x, local.position.y}),
                          t.xform({local.position.x, local.end().y}), t.xform(local.end())};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect2(lo, hi - lo);
}

}  // namespace cp
