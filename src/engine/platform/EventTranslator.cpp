/*
 * Dispatches each SDL event by type to a handler that appends its results to one output vector.
 * The mouse and finger handlers pass positions through to_canvas and remember the last mouse
 * position, the held buttons and a table of finger slots between calls, so events must be fed in
 * the order they arrived. Window events yield no input; they set flags that nothing here clears,
 * which leaves the caller to reset the ones it consumes.
 */
#include "engine/platform/EventTranslator.h"

namespace cp {

namespace {

int engine_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return MOUSE_BUTTON_LEFT;
        case SDL_BUTTON_RIGHT:
            return MOUSE_BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE:
            return MOUSE_BUTTON_MIDDLE;
        default:
            return MOUSE_BUTTON_NONE;
    }
}

int engine_mask(Uint32 sdl_state) {
    int m = 0;
    if (sdl_state & SDL_BUTTON_LMASK) m |= MOUSE_MASK_LEFT;
    if (sdl_state & SDL_BUTTON_RMASK) m |= MOUSE_MASK_RIGHT;
    if (sdl_state & SDL_BUTTON_MMASK) m |= MOUSE_MASK_MIDDLE;
    return m;
}

int mask_of(int button) {
    return button == MOUSE_BUTTON_LEFT     ? MOUSE_MASK_LEFT
           : button == MOUSE_BUTTON_RIGHT  ? MOUSE_MASK_RIGHT
           : button == MOUSE_BUTTON_MIDDLE ? MOUSE_MASK_MIDDLE
                                           : 0;
}

InputEvent pointer_event(InputType type, Vector2 at, Uint32 timestamp) {
    InputEvent ev;
    ev.type = type;
    ev.position = ev.global_position = at;
    ev.time_msec = timestamp;
    return ev;
}

}  // namespace

std::vector<InputEvent> EventTranslator::translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    switch (e.type) {
        case SDL_QUIT:
            quit_requested = true;
            break;
        case SDL_WINDOWEVENT:
            window_event(e.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse_button(e.button, out);
            break;
        case SDL_MOUSEMOTION:
            mouse_motion(e.motion, out);
            break;
        case SDL_MOUSEWHEEL:
            mouse_wheel(e.wheel, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            finger(e.tfinger, e.type, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key, out);
            break;
        case SDL_TEXTINPUT: {
            InputEvent ev;
            ev.type = InputType::TEXT;
            ev.text = e.text.text;
            ev.time_msec = e.text.timestamp;
            out.push_back(std::move(ev));
            break;
        }
        case SDL_TEXTEDITING: {
            InputEvent ev;
            ev.type = InputType::TEXT_EDITING;
            ev.text = e.edit.text;
            ev.composition_cursor = e.edit.start;
            ev.time_msec = e.edit.timestamp;
            out.push_back(std::move(ev));
            break;
        }
        case SDL_TEXTEDITING_EXT: {
            InputEvent ev;
            ev.type = InputType::TEXT_EDITING;
            // Unlike the fixed array of SDL_TEXTEDITING, this is a heap pointer that may be null.
            // It is not freed here: Window::handle_event releases it after translate returns.
            ev.text = e.editExt.text ? e.editExt.text : "";
            ev.composition_cursor = e.editExt.start;
            ev.time_msec = e.editExt.timestamp;
            out.push_back(std::move(ev));
            break;
        }
        default:
            break;
    }
    return out;
}

void EventTranslator::window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_requested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The new size is stored at once because finger() scales touch coordinates by it.
            window_size = {float(w.data1), float(w.data2)};
            resized = true;
            exposed = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            exposed = true;
            break;
        default:
            break;
    }
}

void EventTranslator::mouse_button(const SDL_MouseButtonEvent& b, std::vector<InputEvent>& out) {
    if (b.which == SDL_TOUCH_MOUSEID) return;  // already delivered as a touch
    int button = engine_button(b.button);
    // Other buttons produce nothing and leave _mouse and the mask as they were.
    if (button == MOUSE_BUTTON_NONE) return;
    bool pressed = b.state == SDL_PRESSED;
    _mouse = to_canvas({float(b.x), float(b.y)});
    // The mask describes the state after the event: with left held, pressing right gives left and
    // right, and releasing left then leaves only right.
    _button_mask = pressed ? (_button_mask | mask_of(button)) : (_button_mask & ~mask_of(button));
    InputEvent ev = pointer_event(InputType::MOUSE_BUTTON, _mouse, b.timestamp);
    ev.button = button;
    ev.pressed = pressed;
    // Exactly 2, so the third click of a quick run is not a second double click, and a release is
    // never one.
    ev.double_click = pressed && b.clicks == 2;
    ev.button_mask = _button_mask;
    // SDL's mouse event carries no modifiers, so they come from the keyboard state at the time of
    // translation.
    SDL_Keymod mods = SDL_GetModState();
    ev.ctrl = mods & KMOD_CTRL;
    ev.shift = mods & KMOD_SHIFT;
    ev.alt = mods & KMOD_ALT;
    out.push_back(std::move(ev));
}

void EventTranslator::mouse_motion(const SDL_MouseMotionEvent& m, std::vector<InputEvent>& out) {
    if (m.which == SDL_TOUCH_MOUSEID) return;
    Vector2 at = to_canvas({float(m.x), float(m.y)});
    InputEvent ev = pointer_event(InputType::MOUSE_MOTION, at, m.timestamp);
    // Must come before _mouse is overwritten: from (100, 50) to (110, 45) gives (10, -5). Button
    // and wheel events move _mouse too, so the delta counts from the last mouse event of any of
    // these kinds.
    ev.relative = at - _mouse;
    _mouse = at;
    // Replaces the mask with SDL's own state instead of adjusting it, so a press or release that
    // never arrived here is corrected by the next motion.
    _button_mask = engine_mask(m.state);
    ev.button_mask = _button_mask;
    out.push_back(std::move(ev));
}

void EventTranslator::mouse_wheel(const SDL_MouseWheelEvent& w, std::vector<InputEvent>& out) {
    if (w.which == SDL_TOUCH_MOUSEID) return;
    // A flipped wheel reports the opposite sign, so y = -1 becomes 1 and counts as wheel up. A
    // purely horizontal scroll has y = 0 and ends below.
    int dy = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
    if (dy == 0) return;
    Vector2 at = to_canvas({float(w.mouseX), float(w.mouseY)});
    _mouse = at;
    // One pair per event whatever the distance: y = 3 gives the same two events as y = 1. The
    // wheel is never added to the button mask.
    for (bool pressed : {true, false}) {
        InputEvent ev = pointer_event(InputType::MOUSE_BUTTON, at, w.timestamp);
        ev.button = dy > 0 ? MOUSE_BUTTON_WHEEL_UP : MOUSE_BUTTON_WHEEL_DOWN;
        ev.pressed = pressed;
        ev.button_mask = _button_mask;
        out.push_back(std::move(ev));
    }
}

// Maps an SDL finger id to a small index that stays the same until the finger lifts. A new finger
// takes the lowest free slot: with slots 0 and 1 in use, lifting 0 lets the next finger take 0
// while the other keeps 1. Whether a slot is free is decided by _finger_used, not by the stored
// id.
int EventTranslator::finger_slot(SDL_FingerID id, bool create) {
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_finger_used[i] && _fingers[i] == id) return int(i);
    if (!create) return -1;
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (!_finger_used[i]) {
            _fingers[i] = id;
            _finger_used[i] = true;
            return int(i);
        }
    // The three vectors share one index, so they must grow together.
    _fingers.push_back(id);
    _finger_used.push_back(true);
    _finger_pos.emplace_back();
    return int(_fingers.size() - 1);
}

void EventTranslator::finger(const SDL_TouchFingerEvent& f, Uint32 type, std::vector<InputEvent>& out) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // a touch made up from the mouse
    int slot = finger_slot(f.fingerId, type == SDL_FINGERDOWN);
    if (slot < 0) return;  // motion or release of a finger we never saw go down
    // SDL gives touches as fractions of the window: x = 0.5 in a window 1280 wide is 640 points,
    // which to_canvas then converts.
    Vector2 at = to_canvas({f.x * window_size.x, f.y * window_size.y});
    InputEvent ev = pointer_event(type == SDL_FINGERMOTION ? InputType::TOUCH_DRAG : InputType::TOUCH, at, f.timestamp);
    ev.touch_index = slot;
    ev.pressed = type != SDL_FINGERUP;
    // On a press the slot may still hold the position of an earlier finger, so the movement is set
    // to zero.
    ev.relative = type == SDL_FINGERDOWN ? Vector2{} : at - _finger_pos[slot];
    _finger_pos[slot] = at;
    // Freed only after the release has used the slot's index and last position.
    if (type == SDL_FINGERUP) _finger_used[slot] = false;
    out.push_back(std::move(ev));
}

void EventTranslator::key(const SDL_KeyboardEvent& k, std::vector<InputEvent>& out) {
    InputEvent ev;
    ev.type = InputType::KEY;
    ev.key = k.keysym.sym;
    ev.pressed = k.state == SDL_PRESSED;
    // A held key repeats as further key-down events, which arrive with both pressed and echo set.
    ev.echo = k.repeat != 0;
    // Key events carry their own modifiers, so SDL_GetModState is not needed as it is in
    // mouse_button.
    ev.ctrl = k.keysym.mod & KMOD_CTRL;
    ev.shift = k.keysym.mod & KMOD_SHIFT;
    ev.alt = k.keysym.mod & KMOD_ALT;
    ev.time_msec = k.timestamp;
    out.push_back(std::move(ev));
}

}  // namespace cp
