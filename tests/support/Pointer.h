// Pointer input for tests, sent through the tree's real dispatch: a mouse
// (left button unless told otherwise) or a finger, in canvas pixels.
#pragma once

#include "engine/scene/SceneTree.h"

namespace cp::test {

enum class Pointer { MOUSE, TOUCH };

inline void pointer_button(SceneTree& tree, Vector2 at, bool down, Pointer kind = Pointer::MOUSE,
                           int button = MOUSE_BUTTON_LEFT) {
    InputEvent e;
    e.type = kind == Pointer::TOUCH ? InputType::TOUCH : InputType::MOUSE_BUTTON;
    if (kind == Pointer::MOUSE) e.button = button;
    e.pressed = down;
    e.position = at;
    tree.dispatch_input(e);
}

// A move with the button (or finger) held.
inline void pointer_move(SceneTree& tree, Vector2 to, Vector2 from, Pointer kind = Pointer::MOUSE) {
    InputEvent e;
    e.type = kind == Pointer::TOUCH ? InputType::TOUCH_DRAG : InputType::MOUSE_MOTION;
    if (kind == Pointer::MOUSE) e.button_mask = MOUSE_MASK_LEFT;
    e.position = to;
    e.relative = to - from;
    tree.dispatch_input(e);
}

inline void click_at(SceneTree& tree, Vector2 at, Pointer kind = Pointer::MOUSE) {
    pointer_button(tree, at, true, kind);
    pointer_button(tree, at, false, kind);
}

}  // namespace cp::test
