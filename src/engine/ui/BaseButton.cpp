/*
 * Turns pointer events into a press, a hold and a release, and derives the look from the flags
 * they leave. A left press sets _held and _held_inside, motion keeps _held_inside current, and the
 * release clears both before it decides whether to fire. State is changed before the signal that
 * reports it, since a handler may query the button, disable it or free it.
 */
#include "engine/ui/BaseButton.h"

namespace cp {

namespace {

bool is_pointer_move(const InputEvent& e) {
    return e.type == InputType::MOUSE_MOTION || e.type == InputType::TOUCH_DRAG;
}

}  // namespace

BaseButton::BaseButton() = default;
BaseButton::BaseButton(std::string name) : Control(std::move(name)) {}

void BaseButton::set_disabled(bool d) {
    if (d == _disabled) return;
    _disabled = d;
    if (d) {
        // Disabling drops a hold without button_up; the release that follows finds _held false and
        // fires nothing.
        _held = false;
        _held_inside = false;
    }
    queue_redraw();
}

void BaseButton::set_toggle_mode(bool on) {
    if (on == _toggle_mode) return;
    _toggle_mode = on;
    // Leaving toggle mode forgets the on state without emitting toggled, so switching the mode
    // back on starts from off.
    if (!on) _toggled_on = false;
    queue_redraw();
}

void BaseButton::set_pressed(bool on) {
    if (!_toggle_mode || on == _toggled_on) return;
    _toggled_on = on;
    queue_redraw();
    toggled.emit(on);
}

void BaseButton::set_pressed_no_signal(bool on) {
    if (!_toggle_mode || on == _toggled_on) return;
    _toggled_on = on;
    queue_redraw();
}

BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (_disabled) return DRAW_DISABLED;
    // Holding a toggled-on button shows what releasing would make of it.
    bool on = _toggle_mode && _toggled_on;
    // Held inside, an off button looks down and an on button looks up; dragged outside, each goes
    // back to its present state, since releasing there flips nothing.
    bool down = _held ? (_held_inside != on) : on;
    if (down) return is_hovered() ? DRAW_HOVER_PRESSED : DRAW_PRESSED;
    return is_hovered() ? DRAW_HOVER : DRAW_NORMAL;
}

void BaseButton::cancel_press() {
    if (!_held) return;
    _held = false;
    _held_inside = false;
    queue_redraw();
}

void BaseButton::_fire() {
    if (_toggle_mode) {
        // Flipped before either signal, so handlers of toggled and pressed both read the new state
        // from is_pressed().
        _toggled_on = !_toggled_on;
        toggled.emit(_toggled_on);
    }
    pressed.emit();
}

void BaseButton::_gui_input(InputEvent& event) {
    Control::_gui_input(event);
    if (_input_handled()) {  // a gui_input handler took the event
        // A release taken by a handler must still end the hold, or the button would go on looking
        // held.
        if (event.is_left_release()) cancel_press();
        return;
    }
    if (event.is_left_press()) {
        if (_disabled) return;
        _held = true;
        _held_inside = true;
        queue_redraw();
        NodeRef<BaseButton> self(this);
        button_down.emit();
        // A button_down handler may have freed or disabled the button, so self is tested before
        // any member is read.
        if (self && _action_mode == ACTION_MODE_BUTTON_PRESS && !_disabled) _fire();
        return;
    }
    if (!_held) return;
    if (is_pointer_move(event)) {
        bool inside = _has_point(event.position);
        if (inside != _held_inside) {
            _held_inside = inside;
            queue_redraw();
        }
        return;
    }
    if (event.is_left_release()) {
        bool inside = _has_point(event.position);
        // The hold ends before button_up goes out, so its handlers see is_holding() false;
        // `inside` keeps the answer needed for firing.
        _held = false;
        _held_inside = false;
        queue_redraw();
        NodeRef<BaseButton> self(this);
        button_up.emit();
        if (self && inside && !_disabled && _action_mode == ACTION_MODE_BUTTON_RELEASE) _fire();
    }
}

bool BaseButton::set_property(std::string_view name, const Variant& value) {
    if (name == "disabled" && value.is_bool()) return set_disabled(value.as_bool()), true;
    if (name == "button_pressed" && value.is_bool()) return set_pressed(value.as_bool()), true;
    return Control::set_property(name, value);
}

Variant BaseButton::get_property(std::string_view name) const {
    if (name == "disabled") return _disabled;
    if (name == "button_pressed") return is_pressed();
    return Control::get_property(name);
}

void BaseButton::_exit_tree() {
    cancel_press();
    Control::_exit_tree();
}

void BaseButton::_visibility_changed() {
    if (!is_visible()) cancel_press();
}

}  // namespace cp
