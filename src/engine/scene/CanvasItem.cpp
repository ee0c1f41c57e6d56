/*
 * Holds the state that items and layers hand down the tree, and asks the SceneTree for a new frame
 * when a setter really changes something. Outside a tree the setters only store the value. Global
 * transform, modulate and z are worked out from the parents on each call, up to the nearest
 * CanvasLayer. Properties set by name go through the same setters, so redraws follow there too.
 */
#include "engine/scene/CanvasItem.h"

#include "engine/scene/SceneTree.h"

namespace cp {

namespace {

// "modulate:a" -> ("modulate", 'a'); "modulate" -> ("modulate", 0).
std::pair<std::string_view, char> split_channel(std::string_view name) {
    // The colon must be followed by exactly one character; "modulate:alpha" comes back whole and
    // so matches no colour property.
    size_t colon = name.find(':');
    if (colon == std::string_view::npos || colon + 2 != name.size()) return {name, 0};
    return {name.substr(0, colon), name[colon + 1]};
}

float* channel_of(Color& c, char ch) {
    switch (ch) {
        case 'r':
            return &c.r;
        case 'g':
            return &c.g;
        case 'b':
            return &c.b;
        case 'a':
            return &c.a;
        default:
            return nullptr;
    }
}

// current is a copy, so writing one channel through slot leaves the item alone until the caller
// passes out to its setter. Setting "modulate:a" to 0.5 on white gives (1, 1, 1, 0.5). An unknown
// channel or a value of the wrong type returns false with out untouched.
bool set_color_property(Color current, char ch, const Variant& value, Color& out) {
    if (ch == 0) {
        if (!value.is_color()) return false;
        out = value.as_color();
        return true;
    }
    float* slot = channel_of(current, ch);
    if (!slot || !value.is_number()) return false;
    *slot = static_cast<float>(value.as_float());
    out = current;
    return true;
}

Variant get_color_property(Color c, char ch) {
    if (ch == 0) return c;
    float* slot = channel_of(c, ch);
    return slot ? Variant(static_cast<double>(*slot)) : Variant();
}

}  // namespace

void CanvasItem::set_visible(bool v) {
    if (_visible == v) return;
    _visible = v;
    if (SceneTree* tree = get_tree()) {
        tree->queue_redraw();
        // _visible is already false here, so the tree meets the new state when it is told.
        if (!v) tree->_on_subtree_hidden(this);
    }
}

// Unlike get_parent_item, this walk goes on past a CanvasLayer, so a hidden item above a layer
// hides what is under that layer.
bool CanvasItem::is_visible_in_tree() const {
    if (!is_inside_tree()) return false;
    for (const Node* n = this; n; n = n->get_parent()) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(n); ci && !ci->is_visible()) return false;
        if (auto* layer = dynamic_cast<const CanvasLayer*>(n); layer && !layer->is_visible()) return false;
    }
    return true;
}

void CanvasItem::set_modulate(Color c) {
    if (_modulate == c) return;
    _modulate = c;
    queue_redraw();
}

void CanvasItem::set_self_modulate(Color c) {
    if (_self_modulate == c) return;
    _self_modulate = c;
    queue_redraw();
}

Color CanvasItem::get_global_modulate() const {
    Color m = _modulate;
    for (const CanvasItem* p = get_parent_item(); p; p = p->get_parent_item()) m = p->_modulate * m;
    return m;
}

void CanvasItem::set_z_index(int z) {
    if (_z_index == z) return;
    _z_index = z;
    queue_redraw();
}

// An item with z 2 under a parent with z 3 yields 5; the sum ends at a CanvasLayer, where
// get_parent_item returns null.
int CanvasItem::get_absolute_z_index() const {
    const CanvasItem* p = get_parent_item();
    return _z_index + (p ? p->get_absolute_z_index() : 0);
}

CanvasItem* CanvasItem::get_parent_item() const {
    for (Node* p = get_parent(); p; p = p->get_parent()) {
        if (dynamic_cast<CanvasLayer*>(p)) return nullptr;
        if (auto* ci = dynamic_cast<CanvasItem*>(p)) return ci;
    }
    return nullptr;
}

CanvasLayer* CanvasItem::get_canvas_layer() const {
    for (Node* p = get_parent(); p; p = p->get_parent())
        if (auto* layer = dynamic_cast<CanvasLayer*>(p)) return layer;
    return nullptr;
}

// Each ancestor multiplies from the left, so the item's own transform applies to a point first and
// the layer's last. The result must agree with CanvasWalk, which builds the same product from the
// top down.
Transform2D CanvasItem::get_global_transform() const {
    Transform2D t = get_transform();
    for (const CanvasItem* p = get_parent_item(); p; p = p->get_parent_item()) t = p->get_transform() * t;
    if (CanvasLayer* layer = get_canvas_layer()) t = layer->get_transform() * t;
    return t;
}

void CanvasItem::queue_redraw() {
    if (SceneTree* tree = get_tree()) tree->queue_redraw();
}

bool CanvasItem::set_property(std::string_view name, const Variant& value) {
    auto [base, ch] = split_channel(name);
    Color c;
    if (base == "modulate") {
        if (!set_color_property(_modulate, ch, value, c)) return false;
        set_modulate(c);
        return true;
    }
    if (base == "self_modulate") {
        if (!set_color_property(_self_modulate, ch, value, c)) return false;
        set_self_modulate(c);
        return true;
    }
    // The full name is compared here, not base, so "visible:a" falls through to Node, as does a
    // value of the wrong type.
    if (name == "visible" && value.is_bool()) {
        set_visible(value.as_bool());
        return true;
    }
    if (name == "z_index" && value.is_number()) {
        set_z_index(static_cast<int>(value.as_int()));
        return true;
    }
    return Node::set_property(name, value);
}

Variant CanvasItem::get_property(std::string_view name) const {
    auto [base, ch] = split_channel(name);
    if (base == "modulate") return get_color_property(_modulate, ch);
    if (base == "self_modulate") return get_color_property(_self_modulate, ch);
    if (name == "visible") return _visible;
    if (name == "z_index") return _z_index;
    return Node::get_property(name);
}

void CanvasLayer::set_layer(int layer) {
    if (_layer == layer) return;
    _layer = layer;
    if (SceneTree* tree = get_tree()) tree->queue_redraw();
}

void CanvasLayer::set_visible(bool v) {
    if (_visible == v) return;
    _visible = v;
    if (SceneTree* tree = get_tree()) {
        tree->queue_redraw();
        if (!v) tree->_on_subtree_hidden(this);
    }
}

void CanvasLayer::set_transform(const Transform2D& t) {
    if (_transform == t) return;
    _transform = t;
    if (SceneTree* tree = get_tree()) tree->queue_redraw();
}

}  // namespace cp
