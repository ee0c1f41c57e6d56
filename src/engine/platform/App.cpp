#include "engine/platform/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Window.h"
#include "engine/scene/SceneTree.h"

namespace cp {

namespace {

double now_seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

int App::run() {
    while (step()) {
    }
    return 0;
}

int App::idle_timeout_ms() const {
    if (_tree.time().has_frame_waiters()) return int(FRAME_SECONDS * 1000.0);
    int ms = MAX_IDLE_MS;
    if (std::optional<double> next = _tree.time().next_event_in(_tree.time_scale))
        ms = std::min(ms, int(std::ceil(std::max(0.0, *next) * 1000.0)));
    return ms;
}

bool App::step() {
    double start = now_seconds();
    if (_last < 0) _last = start;
    if (!_window.pump_events(_tree)) return false;
    // A long stall (window dragged, machine asleep) is not replayed as one huge step.
    double delta = std::clamp(start - _last, 0.0, 1.0);
    _last = start;
    _tree.frame(delta);
    _window.update_text_input(_tree);

    if (_tree.needs_redraw() || _window.take_repaint_request()) {
        Renderer& r = _window.renderer();
        r.begin_frame();
        r.draw_tree(_tree);
        r.end_frame();
        // Without vsync, pace to about 60 frames a second; input still wakes us.
        double spent = now_seconds() - start;
        if (spent < FRAME_SECONDS) _window.wait_for_event(int((FRAME_SECONDS - spent) * 1000.0));
    } else {
        _window.wait_for_event(idle_timeout_ms());
    }
    return !_window.quit_requested();
}

}  // namespace cp
