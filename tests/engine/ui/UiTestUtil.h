// Shared set-up of the widget tests: a headless tree with a full-canvas
// root control, and pointer and key events sent straight to it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneTree.h"
#include "engine/ui/Control.h"

namespace cp::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        root = tree.get_root()->make_child<Control>("Root");
        root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    }

    // Events are dispatched at once, with no frame in between, so a test can check the result on
    // the next line.
    void mouse(Vector2 p, bool pressed, int button = MOUSE_BUTTON_LEFT) {
        InputEvent e;
        e.type = InputType::MOUSE_BUTTON;
        e.position = p;
        e.button = button;
        e.pressed = pressed;
        tree.dispatch_input(e);
    }
    // The default mask means that the left button is held, as in a drag; pass 0 for plain
    // hovering.
    void motion(Vector2 p, int mask = MOUSE_MASK_LEFT) {
        InputEvent e;
        e.type = InputType::MOUSE_MOTION;
        e.position = p;
        e.button_mask = mask;
        tree.dispatch_input(e);
    }
    void touch(Vector2 p, bool pressed) {
        InputEvent e;
        e.type = InputType::TOUCH;
        e.position = p;
        e.pressed = pressed;
        tree.dispatch_input(e);
    }
    void drag(Vector2 p) {
        InputEvent e;
        e.type = InputType::TOUCH_DRAG;
        e.position = p;
        tree.dispatch_input(e);
    }
    void click(Vector2 p) {
        mouse(p, true);
        mouse(p, false);
    }
    // Sends only the press; no release follows.
    void key(int32_t k, bool ctrl = false, bool shift = false) {
        InputEvent e;
        e.type = InputType::KEY;
        e.key = k;
        e.pressed = true;
        e.ctrl = ctrl;
        e.shift = shift;
        tree.dispatch_input(e);
    }
    // With another kind the same helper sends text still being composed, and cursor is the
    // position inside that text.
    void type(const std::string& text, InputType kind = InputType::TEXT, int cursor = 0) {
        InputEvent e;
        e.type = kind;
        e.text = text;
        e.composition_cursor = cursor;
        tree.dispatch_input(e);
    }

    // Declared before root and built first, because the constructor creates root inside it. The
    // tree owns root, so the pointer is valid only as long as the tree keeps that node.
    SceneTree tree{true};
    Control* root = nullptr;
};

}  // namespace cp::test
