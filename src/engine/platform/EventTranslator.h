// EventTranslator: turns SDL events into the engine's input events in canvas
// pixels. A touch arrives once, as a touch: SDL's mouse events made from
// touches and touches made from the mouse are dropped. Window events are
// reported as flags for the main loop.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/scene/InputEvent.h"

namespace cp {

class EventTranslator {
public:
    // Window points → canvas pixels.
    std::function<Vector2(Vector2)> to_canvas = [](Vector2 p) { return p; };
    // Window size in points, to place normalised touch coordinates.
    Vector2 window_size{1280, 720};

    // Zero, one or two events (a wheel step is a press and a release).
    std::vector<InputEvent> translate(const SDL_Event& e);

    bool quit_requested = false;
    bool resized = false;  // the window changed size: recompute the letterbox
    bool exposed = false;  // the window needs a repaint

private:
    void mouse_button(const SDL_MouseButtonEvent& b, std::vector<InputEvent>& out);
    void mouse_motion(const SDL_MouseMotionEvent& m, std::vector<InputEvent>& out);
    void mouse_wheel(const SDL_MouseWheelEvent& w, std::vector<InputEvent>& out);
    void finger(const SDL_TouchFingerEvent& f, Uint32 type, std::vector<InputEvent>& out);
    void key(const SDL_KeyboardEvent& k, std::vector<InputEvent>& out);
    void window_event(const SDL_WindowEvent& w);
    int finger_slot(SDL_FingerID id, bool create);

    Vector2 _mouse;  // canvas pixels
    int _button_mask = 0;
    std::vector<SDL_FingerID> _fingers;  // slot = touch index; 0 marks a free slot
    std::vector<bool> _finger_used;
    std::vector<Vector2> _finger_pos;
};

}  // namespace cp
