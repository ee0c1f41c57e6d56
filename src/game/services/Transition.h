// Transition: the wipe that covers every change of screen. A navy band with
// toothed edges slides in from the left, the caller's callback (which changes
// the scene) runs while the screen is fully covered, a plain cover holds for
// a moment, and the band slides away to the right over the new screen. It
// lives for the whole run as the global node "Transition", on a drawing layer
// above every screen, runs on real time whatever the game's speed, and never
// takes pointer input. A new wipe replaces one that is still running.
#pragma once

#include <functional>

#include "engine/scene/CanvasItem.h"
#include "engine/time/Tween.h"

namespace cp {

class ColorRect;
class SceneTree;
class TextureRect;

class Transition : public CanvasLayer {
public:
    static constexpr const char* GLOBAL_NAME = "Transition";
    static constexpr int LAYER = 1100;  // above popups and the tutorial dialogue
    static constexpr double HOLD_SECONDS = 0.12;

    // Settings, read when the service starts (the colour and sizes) or when a
    // wipe starts (the duration).
    Color color{0.129f, 0.173f, 0.353f, 1.0f};  // navy #212C5A
    float tooth_size = 34;                      // px: height and depth of a tooth
    double duration = 0.4;                      // both slides together, seconds

    Transition();

    // The service of this tree; null before it is installed.
    static Transition* get(SceneTree* tree);

    // Starts a wipe that calls `callback` once, duration / 2 seconds from now,
    // while the screen is covered. A running wipe is stopped at once: its
    // steps still to come, its callback too if it has not run, never run.
    void play_transition(std::function<void()> callback);

    bool is_running() const { return _tween && _tween->is_running(); }
    ColorRect* get_solid_mask() const { return _solid_mask; }
    TextureRect* get_tooth_mask() const { return _tooth_mask; }
    Vector2 get_screen_size() const { return _screen; }

    void _ready() override;

private:
    void _build();
    void _cover();
    void _uncover();

    ColorRect* _solid_mask = nullptr;
    TextureRect* _tooth_mask = nullptr;
    TweenRef _tween;
    Vector2 _screen{1920, 1080};
};

}  // namespace cp
