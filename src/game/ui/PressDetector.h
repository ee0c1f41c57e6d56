// PressDetector: the tap, long-press and drag rules of one widget, on a tree.
// Attached to a control, it starts a PressRule when a left press or a finger
// lands on the control, follows that pointer wherever it goes (even when a
// scroll list takes the events), fires the long press from a timer on the
// chosen clock, and reports what the press became. A drag of a scroll list
// the control sits in, or the control leaving the tree or being hidden,
// cancels the press.
//
//   PressThresholds t;
//   t.long_press_seconds = 0.6;
//   auto* p = PressDetector::attach(tile, t);
//   p->tapped.connect(owned, [this](Vector2) { ... });
//   p->long_pressed.connect(owned, [this](Vector2) { ... });
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Signal.h"
#include "engine/time/TimerHandle.h"
#include "game/ui/PressRule.h"

namespace cp {

class Control;

class PressDetector : public Node {
public:
    static constexpr const char* NODE_NAME = "PressDetector";

    explicit PressDetector(PressThresholds thresholds);
    // Adds a detector as a child of `target`; null for a null target.
    static PressDetector* attach(Control* target, PressThresholds thresholds);

    // Canvas points.
    Signal<Vector2> tapped;
    Signal<Vector2> long_pressed;
    Signal<Vector2> drag_started;
    Signal<Vector2> dragged;  // every move of a drag
    Signal<Vector2> drag_ended;

    const PressRule& rule() const { return _rule; }
    void cancel();

    void _ready() override;
    void _exit_tree() override;

private:
    void _on_target_input(const InputEvent& e);
    void _on_observed(const InputEvent& e);
    void _on_long_press_timer();
    bool _is_our_pointer(const InputEvent& e) const;
    double _now() const;

    PressRule _rule;
    NodeRef<Control> _target;
    bool _touch = false;
    int _finger = 0;
    TimerHandle _timer;
};

}  // namespace cp
