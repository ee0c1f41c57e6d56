// Input events in canvas pixels, made by the platform layer from SDL events
// (or by tests) and dispatched by the SceneTree.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Variant.h"

namespace cp {

enum class InputType { MOUSE_BUTTON, MOUSE_MOTION, TOUCH, TOUCH_DRAG, KEY, TEXT, TEXT_EDITING };
enum MouseButton {
    MOUSE_BUTTON_NONE = 0,
    MOUSE_BUTTON_LEFT = 1,
    MOUSE_BUTTON_RIGHT = 2,
    MOUSE_BUTTON_MIDDLE = 3,
    MOUSE_BUTTON_WHEEL_UP = 4,
    MOUSE_BUTTON_WHEEL_DOWN = 5
};
enum MouseButtonMask { MOUSE_MASK_LEFT = 1, MOUSE_MASK_RIGHT = 2, MOUSE_MASK_MIDDLE = 4 };

// Keys the text fields and screens use; values are SDL keycodes so the
// platform layer passes them through unchanged.
enum Key : int32_t {
    KEY_NONE = 0,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_DELETE = 127,
    KEY_A = 'a',
    KEY_C = 'c',
    KEY_V = 'v',
    KEY_X = 'x',
    KEY_RIGHT = 0x4000004F,
    KEY_LEFT = 0x40000050,
    KEY_DOWN = 0x40000051,
    KEY_UP = 0x40000052,
    KEY_HOME = 0x4000004A,
    KEY_END = 0x4000004D,
    KEY_KP_ENTER = 0x40000058,
};

struct InputEvent {
    InputType type = InputType::MOUSE_MOTION;
    Vector2 position;         // canvas pixels (local to the receiving control in _gui_input)
    Vector2 global_position;  // canvas pixels
    Vector2 relative;         // motion since the last event
    int button = MOUSE_BUTTON_NONE;
    int button_mask = 0;   // buttons held during a motion
    bool pressed = false;  // button/touch/key down
    bool double_click = false;
    int touch_index = 0;     // finger for TOUCH / TOUCH_DRAG
    int32_t key = KEY_NONE;  // KEY events
    bool echo = false;       // key repeat
    bool ctrl = false, shift = false, alt = false;
    std::string text;  // TEXT (committed) and TEXT_EDITING (composition)
    int composition_cursor = 0;
    uint64_t time_msec = 0;  // real-time milliseconds of the event

    bool is_touch() const { return type == InputType::TOUCH || type == InputType::TOUCH_DRAG; }
    bool is_pointer() const {
        return type != InputType::KEY && type != InputType::TEXT && type != InputType::TEXT_EDITING;
    }
    // A left press or release, from a mouse or a finger alike.
    bool is_left_press() const {
        return (type == InputType::MOUSE_BUTTON && button == MOUSE_BUTTON_LEFT && pressed) ||
               (type == InputType::TOUCH && pressed);
    }
    bool is_left_release() const {
        return (type == InputType::MOUSE_BUTTON && button == MOUSE_BUTTON_LEFT && !pressed) ||
               (type == InputType::TOUCH && !pressed);
    }
};

}  // namespace cp
