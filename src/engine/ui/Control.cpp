/*
 * Keeps a control's rectangle, minimum size, transform, focus, hover and named properties. The
 * position and size getters settle pending layout first; the setters turn the wanted rectangle
 * into offsets, so later layout passes arrive at the same place. Minimum sizes are cached, and a
 * change climbs through the parent containers, marking each one dirty. Setters that only affect
 * the look just queue a redraw.
 */
#include "engine/ui/Control.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneTree.h"
#include "engine/ui/Container.h"
#include "engine/ui/PopupLayer.h"

namespace cp {

namespace {

// "position:x" -> ("position", 'x').
std::pair<std::string_view, char> split_axis(std::string_view name) {
    size_t colon = name.find(':');
    // Only a single character after the colon counts as an axis: "position:x" has its colon at 8
    // and a length of 10. Any other name comes back whole with axis 0.
    if (colon == std::string_view::npos || colon + 2 != name.size()) return {name, 0};
    return {name.substr(0, colon), name[colon + 1]};
}

// Applies a whole vector or one axis of it; false when the value does not fit.
bool vector_value(Vector2 current, char axis, const Variant& value, Vector2& out) {
    if (axis == 0) {
        if (!value.is_vector2()) return false;
        out = value.as_vector2();
        return true;
    }
    if (!value.is_number() || (axis != 'x' && axis != 'y')) return false;
    // The other axis keeps its current value: setting 'y' to 5 on (10, 20) gives (10, 5).
    out = current;
    (axis == 'x' ? out.x : out.y) = static_cast<float>(value.as_float());
    return true;
}

// Axis 0 gives the whole vector, 'x' or 'y' a number, and any other letter an empty Variant.
Variant vector_property(Vector2 v, char axis) {
    if (axis == 0) return v;
    if (axis == 'x') return static_cast<double>(v.x);
    if (axis == 'y') return static_cast<double>(v.y);
    return {};
}

}  // namespace

Control::Control() { _init_control(); }
Control::Control(std::string name) : CanvasItem(std::move(name)) { _init_control(); }
Control::~Control() = default;

void Control::_init_control() {
    SceneTree::set_layout_hook(&Control::flush_layout);
    queue_layout();
}

Container* Control::_parent_container() const { return dynamic_cast<Container*>(get_parent()); }

// --- rectangle ---------------------------------------------------------------

Vector2 Control::get_position() const {
    _ensure_layout();
    return _pos;
}

Vector2 Control::get_size() const {
    _ensure_layout();
    return _size;
}

void Control::set_position(Vector2 p) {
    // Pending layout is settled first, so the _size kept in the new rectangle is the current one.
    _ensure_layout();
    _place(Rect2(p, _size));
}

void Control::set_size(Vector2 s) {
    _ensure_layout();
    Vector2 min = get_combined_minimum_size();
    // Raised to the minimum on each axis separately: asking for 50x40 with a minimum of 80x30
    // gives 80x40.
    _place(Rect2(_pos, {std::max(s.x, min.x), std::max(s.y, min.y)}));
}

void Control::set_rect(const Rect2& r) {
    _ensure_layout();
    Vector2 min = get_combined_minimum_size();
    _place(Rect2(r.position, {std::max(r.size.x, min.x), std::max(r.size.y, min.y)}));
}

// A rectangle set by code: the offsets follow so the anchors keep it there.
void Control::_place(const Rect2& r) {
    // An edge lies at anchor * parent extent + offset, so a right edge at 780 with anchor 1 in a
    // parent 800 wide needs the offset -20. The anchors themselves stay as they are.
    _offsets = offsets_for_rect(_anchors, r, get_parent_area_size());
    if (_set_rect_from_layout(r)) queue_layout();
}

Vector2 Control::get_global_position() const { return get_global_transform().origin; }

void Control::set_global_position(Vector2 p) {
    // Stays the identity when there is neither a parent item nor a canvas layer, so global and
    // local positions are then the same.
    Transform2D parent;
    if (CanvasItem* item = get_parent_item()) {
        parent = item->get_global_transform();
    } else if (CanvasLayer* layer = get_canvas_layer()) {
        parent = layer->get_transform();
    }
    // Undoes the parent's transform: with a parent moved to (100, 50), the global point (130, 70)
    // becomes the local position (30, 20).
    set_position(parent.affine_inverse().xform(p));
}

Rect2 Control::get_global_rect() const {
    Transform2D t = get_global_transform();
    Vector2 s = _size;
    // All four corners are transformed, since rotation can make any of them the outermost. The
    // result is the upright box around them: 100x20 turned by 90 degrees gives about 20x100.
    Vector2 pts[4] = {t.xform({0, 0}), t.xform({s.x, 0}), t.xform(s), t.xform({0, s.y})};
    Rect2 r(pts[0], {});
    for (const Vector2& p : pts) r = r.merge(Rect2(p, {}));
    return r;
}

Vector2 Control::get_parent_area_size() const {
    // Reads the parent's _size as it stands; get_size() would call _ensure_layout() from inside
    // layout work. A parent that is not a Control gives the canvas size instead.
    if (auto* parent = dynamic_cast<const Control*>(get_parent())) return parent->_size;
    if (SceneTree* tree = get_tree()) return tree->get_canvas_size();
    return SceneTree::CANVAS_SIZE;
}

// --- minimum size --------------------------------------------------------------

void Control::set_custom_minimum_size(Vector2 s) {
    if (s == _custom_min) return;
    _custom_min = s;
    update_minimum_size();
}

Vector2 Control::get_combined_minimum_size() const {
    // The virtual get_minimum_size() runs only after a change. An override whose result depends on
    // new state therefore needs update_minimum_size(), or the old value keeps being returned.
    if (_min_dirty) {
        Vector2 m = get_minimum_size();
        _min_cache = {std::max(m.x, _custom_min.x), std::max(m.y, _custom_min.y)};
        _min_dirty = false;
    }
    return _min_cache;
}

void Control::update_minimum_size() {
    // Marked dirty before anything below can ask for the minimum, which would otherwise return the
    // old cache.
    _min_dirty = true;
    queue_layout();
    queue_redraw();
    if (Container* parent = _parent_container()) {
        // Climbs one container at a time; the topmost one has no container above it and resolves
        // its own anchors.
        parent->update_minimum_size();
    } else {
        // Not placed by a container: the new minimum shows in the size at once.
        _resolve_anchored_rect();
    }
}

// --- visual transform ------------------------------------------------------------

void Control::set_scale(Vector2 s) {
    if (s == _scale) return;
    _scale = s;
    queue_redraw();
}

void Control::set_rotation(float radians) {
    if (radians == _rotation) return;
    _rotation = radians;
    queue_redraw();
}

float Control::get_rotation_degrees() const { return _rotation * 180.0f / std::numbers::pi_v<float>; }
void Control::set_rotation_degrees(float degrees) { set_rotation(degrees * std::numbers::pi_v<float> / 180.0f); }

void Control::set_pivot_offset(Vector2 p) {
    if (p == _pivot) return;
    _pivot = p;
    queue_redraw();
}

Transform2D Control::get_transform() const {
    _ensure_layout();
    // Without scale or rotation the pivot has no effect, so a plain translation is enough.
    if (_scale == Vector2(1, 1) && _rotation == 0) return Transform2D::translation(_pos);
    return Transform2D::from_parts(_pos, _rotation, _scale, _pivot);
}

// --- anchors and offsets -----------------------------------------------------------

void Control::set_anchor(Edge side, float anchor, bool keep_offset) {
    _ensure_layout();
    Vector2 parent = get_parent_area_size();
    float extent = (side == SIDE_LEFT || side == SIDE_RIGHT) ? parent.x : parent.y;
    if (!keep_offset) {
        // Keeps the edge where it is while the anchor moves: in a parent 800 wide, an edge at
        // anchor 0 with offset 200 gets the offset -600 at anchor 1.
        float edge = _anchors.side[side] * extent + _offsets.side[side];
        _offsets.side[side] = edge - anchor * extent;
    }
    _anchors.side[side] = anchor;
    _resolve_anchored_rect();
}

void Control::set_offset(Edge side, float offset) {
    _ensure_layout();
    _offsets.side[side] = offset;
    _resolve_anchored_rect();
}

void Control::set_anchors_preset(LayoutPreset preset, bool keep_offsets) {
    Anchors a = preset_anchors(preset);
    // With keep_offsets false each edge stays in place as its anchor changes; with true the edges
    // move along with the anchors.
    for (int s = 0; s < 4; ++s) set_anchor(static_cast<Edge>(s), a.side[s], keep_offsets);
}

void Control::set_offsets_preset(LayoutPreset preset, LayoutPresetMode mode, float margin) {
    _ensure_layout();
    Vector2 min = get_combined_minimum_size();
    // Starts from the minimum size, and the mode then puts back the current width, height or both.
    Vector2 size = min;
    if (mode == PRESET_MODE_KEEP_SIZE) size = _size;
    if (mode == PRESET_MODE_KEEP_WIDTH) size.x = _size.x;
    if (mode == PRESET_MODE_KEEP_HEIGHT) size.y = _size.y;
    Vector2 parent = get_parent_area_size();
    // The target is worked out with the preset's own anchors, then expressed as offsets from the
    // anchors in use. This moves the control to the preset's place without changing its anchors.
    Rect2 target = anchored_rect(preset_anchors(preset), preset_offsets(preset, size, margin), parent, {});
    _offsets = offsets_for_rect(_anchors, target, parent);
    _resolve_anchored_rect();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset, LayoutPresetMode mode, float margin) {
    // The anchors go first, because set_offsets_preset() computes its offsets against them.
    _anchors = preset_anchors(preset);
    set_offsets_preset(preset, mode, margin);
}

void Control::set_h_grow_direction(GrowDirection d) {
    _grow_h = d;
    _resolve_anchored_rect();
}

void Control::set_v_grow_direction(GrowDirection d) {
    _grow_v = d;
    _resolve_anchored_rect();
}

// --- size flags ----------------------------------------------------------------------

void Control::set_h_size_flags(int flags) {
    if (flags == _h_flags) return;
    _h_flags = flags;
    // Size flags leave this control's own minimum alone, so the parent container only has to place
    // its children again. Without such a parent nothing is queued.
    if (Container* c = _parent_container()) c->queue_layout();
}

void Control::set_v_size_flags(int flags) {
    if (flags == _v_flags) return;
    _v_flags = flags;
    if (Container* c = _parent_container()) c->queue_layout();
}

void Control::set_stretch_ratio(float r) {
    if (r == _stretch_ratio) return;
    _stretch_ratio = r;
    if (Container* c = _parent_container()) c->queue_layout();
}

// --- input -----------------------------------------------------------------------------

void Control::grab_focus() {
    // Does nothing outside a tree or when the focus is already here, so repeated calls do not
    // reach the tree.
    if (SceneTree* tree = get_tree(); tree && tree->get_focus_owner() != this) tree->grab_focus(this);
}

void Control::release_focus() {
    if (SceneTree* tree = get_tree(); tree && tree->get_focus_owner() == this) tree->release_focus();
}

bool Control::has_focus() const {
    SceneTree* tree = get_tree();
    return tree && tree->get_focus_owner() == this;
}

void Control::accept_event() {
    if (SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

bool Control::_input_handled() const {
    SceneTree* tree = get_tree();
    // Outside a tree no event counts as handled. Subclasses ask this after Control::_gui_input()
    // to learn whether a gui_input handler called accept_event().
    return tree && tree->is_input_handled();
}

void Control::set_clip_contents(bool on) {
    if (on == _clip_contents) return;
    _clip_contents = on;
    queue_redraw();
}

// `local` is in the control's own coordinates, where the rectangle starts at (0, 0) whatever _pos
// is.
bool Control::_has_point(Vector2 local) const { return Rect2({}, _size).has_point(local); }

void Control::_gui_input(InputEvent& event) {
    // Focus is taken before the signal, so a gui_input handler already finds has_focus() true
    // after a press, if the tree granted it.
    if (_focus_mode != FOCUS_NONE && event.is_left_press() && !has_focus()) grab_focus();
    gui_input.emit(event);
}

void Control::_mouse_entered() {
    _hovered = true;
    queue_redraw();
    if (!_tooltip.empty()) {
        if (PopupLayer* layer = PopupLayer::get(get_tree())) layer->begin_tooltip(this);
    }
    mouse_entered.emit();
}

void Control::_mouse_exited() {
    _hovered = false;
    queue_redraw();
    // Ended without looking at _tooltip, since the text may have been cleared while the pointer
    // was over the control.
    if (PopupLayer* layer = PopupLayer::find(get_tree())) layer->end_tooltip(this);
    mouse_exited.emit();
}

void Control::_focus_entered() {
    queue_redraw();
    focus_entered.emit();
}

void Control::_focus_exited() {
    queue_redraw();
    focus_exited.emit();
}

void Control::set_visible(bool v) {
    if (v == is_visible()) return;
    CanvasItem::set_visible(v);
    _after_visibility_change();
}

void Control::_after_visibility_change() {
    // Hover is cleared here directly, without emitting mouse_exited, so a control shown again does
    // not start out drawn as hovered.
    if (!is_visible()) _hovered = false;
    // Hidden children take no room, so the container has to measure again, not just sort.
    if (Container* parent = _parent_container()) parent->update_minimum_size();
    queue_layout();
    // The virtual hook runs before the signal, so subclass state is settled when listeners hear of
    // the change; BaseButton drops its held press there.
    _visibility_changed();
    visibility_changed.emit();
}

// --- properties ------------------------------------------------------------------------

bool Control::set_property(std::string_view name, const Variant& value) {
    auto [base, axis] = split_axis(name);
    Vector2 v;
    // The comma runs the setter and then returns true. A value of the wrong type fails the test
    // instead and falls through to CanvasItem.
    if (base == "position" && vector_value(_pos, axis, value, v)) return set_position(v), true;
    if (base == "size" && vector_value(_size, axis, value, v)) return set_size(v), true;
    if (base == "scale" && vector_value(_scale, axis, value, v)) return set_scale(v), true;
    if (base == "pivot_offset" && vector_value(_pivot, axis, value, v)) return set_pivot_offset(v), true;
    if (base == "custom_minimum_size" && vector_value(_custom_min, axis, value, v))
        return set_custom_minimum_size(v), true;
    if (name == "rotation" && value.is_number()) return set_rotation(static_cast<float>(value.as_float())), true;
    if (name == "rotation_degrees" && value.is_number())
        return set_rotation_degrees(static_cast<float>(value.as_float())), true;
    if (name == "visible" && value.is_bool()) return set_visible(value.as_bool()), true;
    return CanvasItem::set_property(name, value);
}

Variant Control::get_property(std::string_view name) const {
    auto [base, axis] = split_axis(name);
    // Position and size go through their getters so that pending layout is settled first; the
    // other vectors do not depend on layout.
    if (base == "position") return vector_property(get_position(), axis);
    if (base == "size") return vector_property(get_size(), axis);
    if (base == "scale") return vector_property(_scale, axis);
    if (base == "pivot_offset") return vector_property(_pivot, axis);
    if (base == "custom_minimum_size") return vector_property(_custom_min, axis);
    if (name == "rotation") return static_cast<double>(_rotation);
    if (name == "rotation_degrees") return static_cast<double>(get_rotation_degrees());
    return CanvasItem::get_property(name);
}

void Control::_enter_tree() {
    queue_layout();
    // The container has gained a child, so its own minimum may have grown.
    if (Container* parent = _parent_container()) parent->update_minimum_size();
}

// Still a child while this runs: the parent measures again once it is gone.
void Control::_exit_tree() {
    _hovered = false;
    if (Container* parent = _parent_container()) parent->_defer_minimum_size_update();
}

// Climbs like update_minimum_size() but resolves no rectangle on the way. Each container is only
// marked and queued, so the measuring waits until the leaving child no longer counts.
void Control::_defer_minimum_size_update() {
    _min_dirty = true;
    queue_layout();
    if (Container* parent = _parent_container()) parent->_defer_minimum_size_update();
}

}  // namespace cp
