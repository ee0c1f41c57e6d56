// BaseButton: the press behaviour shared by Button and TextureButton. A
// press (left mouse button or a finger) inside starts holding; the button
// fires `pressed` when the hold is released over it, or at once in
// ACTION_MODE_BUTTON_PRESS. Releasing elsewhere fires nothing. Disabled
// buttons ignore presses. In toggle mode each firing flips button_pressed
// and emits `toggled` first.
#pragma once

#include "engine/ui/Control.h"

namespace cp {

class BaseButton : public Control {
public:
    enum ActionMode { ACTION_MODE_BUTTON_PRESS, ACTION_MODE_BUTTON_RELEASE };
    // What the button looks like now; subclasses draw from it.
    enum DrawMode { DRAW_NORMAL, DRAW_PRESSED, DRAW_HOVER, DRAW_DISABLED, DRAW_HOVER_PRESSED };

    BaseButton();
    explicit BaseButton(std::string name);

    bool is_disabled() const { return _disabled; }
    void set_disabled(bool d);
    bool is_toggle_mode() const { return _toggle_mode; }
    void set_toggle_mode(bool on);
    // The toggled state (toggle mode); otherwise whether a press is being held.
    bool is_pressed() const { return _toggle_mode ? _toggled_on : _held; }
    // Sets the toggled state; emits toggled when it changes (not pressed).
    void set_pressed(bool on);
    // Sets the toggled state without any signal.
    void set_pressed_no_signal(bool on);
    ActionMode get_action_mode() const { return _action_mode; }
    void set_action_mode(ActionMode m) { _action_mode = m; }
    // True while a press that began on the button is held.
    bool is_holding() const { return _held; }
    DrawMode get_draw_mode() const;
    // Drops a press that is being held without firing (a scroll container
    // that turned the press into a drag calls it).
    void cancel_press();

    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;
    Signal<bool> toggled;

    void _gui_input(InputEvent& event) override;
    // "disabled", "button_pressed", then Control's.
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;
    void _exit_tree() override;

protected:
    void _visibility_changed() override;

private:
    void _fire();

    bool _disabled = false;
    bool _toggle_mode = false;
    bool _toggled_on = false;
    bool _held = false;
    bool _held_inside = false;
    ActionMode _action_mode = ACTION_MODE_BUTTON_RELEASE;
};

}  // namespace cp
