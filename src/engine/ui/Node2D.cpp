/*
 * Holds a local position, rotation and scale, and builds the transform from them on request. The
 * setters skip unchanged values and otherwise queue a redraw. Property access by name goes through
 * the same setters and passes names it does not handle to CanvasItem.
 */
#include "engine/ui/Node2D.h"

#include <numbers>

namespace cp {

namespace {

// Accepts the whole vector under its base name, or one axis as in "position:x" with a number. A
// value of the wrong type returns false, so the caller goes on to its other checks.
bool vector_or_axis(std::string_view name, std::string_view base, Vector2 current, const Variant& v, Vector2& out) {
    if (name == base && v.is_vector2()) {
        out = v.as_vector2();
        return true;
    }
    if (name.size() != base.size() + 2 || name.substr(0, base.size()) != base || name[base.size()] != ':' ||
        !v.is_number())
        return false;
    char axis = name.back();
    if (axis != 'x' && axis != 'y') return false;
    // Starts from the current vector so the other axis is kept: setting "position:x" to 5 on (1,
    // 2) gives (5, 2).
    out = current;
    (axis == 'x' ? out.x : out.y) = static_cast<float>(v.as_float());
    return true;
}

// `found` tells an unknown name apart from a real value, so the caller knows when to try the next
// property.
Variant read_vector(std::string_view name, std::string_view base, Vector2 v, bool& found) {
    found = true;
    if (name == base) return v;
    if (name.size() == base.size() + 2 && name.substr(0, base.size()) == base && name[base.size()] == ':') {
        if (name.back() == 'x') return static_cast<double>(v.x);
        if (name.back() == 'y') return static_cast<double>(v.y);
    }
    found = false;
    return {};
}

}  // namespace

void Node2D::set_position(Vector2 p) {
    if (p == _position) return;
    _position = p;
    queue_redraw();
}

void Node2D::set_rotation(float radians) {
    if (radians == _rotation) return;
    _rotation = radians;
    queue_redraw();
}

// Only radians are stored; degrees are converted on the way in and out, so a value read back may
// differ slightly by rounding.
float Node2D::get_rotation_degrees() const { return _rotation * 180.0f / std::numbers::pi_v<float>; }
void Node2D::set_rotation_degrees(float degrees) { set_rotation(degrees * std::numbers::pi_v<float> / 180.0f); }

void Node2D::set_scale(Vector2 s) {
    if (s == _scale) return;
    _scale = s;
    queue_redraw();
}

void Node2D::set_global_position(Vector2 p) {
    Transform2D parent;
    // A parent item takes precedence, and the canvas layer is used only without one. Undoing that
    // transform gives the local position: under a parent moved by (100, 50) and nothing else,
    // global (130, 70) becomes (30, 20).
    if (CanvasItem* item = get_parent_item()) {
        parent = item->get_global_transform();
    } else if (CanvasLayer* layer = get_canvas_layer()) {
        parent = layer->get_transform();
    }
    set_position(parent.affine_inverse().xform(p));
}

Transform2D Node2D::get_transform() const { return Transform2D::from_parts(_position, _rotation, _scale); }

bool Node2D::set_property(std::string_view name, const Variant& value) {
    Vector2 v;
    // The comma expression runs the setter and then returns true, which reports the name as
    // handled even when the value was unchanged.
    if (vector_or_axis(name, "position", _position, value, v)) return set_position(v), true;
    if (vector_or_axis(name, "scale", _scale, value, v)) return set_scale(v), true;
    if (name == "global_position" && value.is_vector2()) return set_global_position(value.as_vector2()), true;
    if (name == "rotation" && value.is_number()) return set_rotation(static_cast<float>(value.as_float())), true;
    if (name == "rotation_degrees" && value.is_number())
        return set_rotation_degrees(static_cast<float>(value.as_float())), true;
    return CanvasItem::set_property(name, value);
}

Variant Node2D::get_property(std::string_view name) const {
    bool found = false;
    Variant v = read_vector(name, "position", _position, found);
    if (found) return v;
    v = read_vector(name, "scale", _scale, found);
    if (found) return v;
    if (name == "global_position") return get_global_position();
    if (name == "rotation") return static_cast<double>(_rotation);
    if (name == "rotation_degrees") return static_cast<double>(get_rotation_degrees());
    return CanvasItem::get_property(name);
}

}  // namespace cp
